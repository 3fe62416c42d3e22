#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/tools/MgrTool.h"
#include "core/tools/NetLimits.h"
#include "platform/net/fake_transport.h"
#include "platform/net/web_core.h"
#include "tests/core/core_fixture.h"
#include "tests/core/promo_server.h"

using game::MgrTool;
using game::WebFields;

namespace {

struct Result {
    bool called = false;
    std::optional<std::string> error, text;
};

class WebTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        tool = engine::createObject("MgrTool")->add<MgrTool>();
    }
    void TearDown() override {
        game::NetLimits::current() = {};
        CoreTest::TearDown();
    }
    game::WebCallback recordInto(Result& r) {
        return [&r](std::optional<std::string> error, std::optional<std::string> text) {
            r = {true, std::move(error), std::move(text)};
        };
    }
    bool runUntilDone(engine::RoutineHandle handle) {
        return coretest::runFramesUntil(h(), [&] { return handle.done(); });
    }
    MgrTool* tool = nullptr;
};

TEST_F(WebTest, GetAppendsOrderedPairsPercentEncoded) {
    auto& fake = engine::net::useFakeTransport();
    struct Case {
        std::optional<WebFields> query;
        const char* url;
    } cases[] = {
        {WebFields{{"k", "1"}, {"m", "2"}}, "http://h/a/b?k=1&m=2&"},
        {WebFields{}, "http://h/a/b?"},
        {std::nullopt, "http://h/a/b"},
        {WebFields{{"v", "x&y=z"}}, "http://h/a/b?v=x%26y%3Dz&"},
        {WebFields{{"q", "a b"}, {"名", "é~"}}, "http://h/a/b?q=a%20b&%E5%90%8D=%C3%A9~&"},
    };
    for (const Case& c : cases) {
        tool->startRoutine(MgrTool::WebGet("http://h/a/b", c.query, nullptr));
        ASSERT_FALSE(fake.requests().empty());
        EXPECT_EQ(fake.requests().back().url, c.url);
        EXPECT_EQ(fake.requests().back().method, "GET");
    }
}

TEST_F(WebTest, GetCallsBackWithErrorOrText) {
    auto& fake = engine::net::useFakeTransport();
    game::NetLimits::current().textMaxBytes = 1000;
    fake.reply("http://h/missing", engine::net::FakeReply::ok("not here", 404));
    fake.reply("http://h/empty", engine::net::FakeReply::ok(""));
    fake.reply("http://h/text", engine::net::FakeReply::ok("hello"));
    fake.reply("http://h/down", engine::net::FakeReply::failing("connection refused"));
    fake.reply("http://h/big", engine::net::FakeReply::ok(std::string(1001, 'x')));
    struct Case {
        const char* url;
        std::optional<std::string> error, text;
    } cases[] = {
        {"http://h/missing", "HTTP 404", std::nullopt},
        {"http://h/empty", std::nullopt, ""},
        {"http://h/text", std::nullopt, "hello"},
        {"http://h/down", "connection refused", std::nullopt},
        {"http://h/big", "reply larger than 1000 bytes", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        h().clearLogs();
        Result r;
        ASSERT_TRUE(runUntilDone(tool->startRoutine(MgrTool::WebGet(c.url, std::nullopt, recordInto(r)))));
        EXPECT_TRUE(r.called);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.text, c.text);
        if (c.error) {
            EXPECT_EQ(h().capture().count(engine::log::Kind::Info, *c.error), 1);
        }
    }
}

TEST_F(WebTest, TwoCallbackFormSplitsTheResult) {
    struct Case {
        std::optional<std::string> error, text;
        const char* success;
        const char* failure;
    } cases[] = {
        {"HTTP 500", std::nullopt, nullptr, "HTTP 500"},
        {std::nullopt, "", "", nullptr},
        {std::nullopt, "ok", "ok", nullptr},
        {std::nullopt, std::nullopt, nullptr, "服务器返回数据为空！"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> success, failure;
        auto split =
            MgrTool::SplitReply([&](std::string t) { success = t; }, [&](std::string e) { failure = e; });
        split(c.error, c.text);
        EXPECT_EQ(success, c.success ? std::optional<std::string>(c.success) : std::nullopt);
        EXPECT_EQ(failure, c.failure ? std::optional<std::string>(c.failure) : std::nullopt);
        MgrTool::SplitReply(nullptr, nullptr)(c.error, c.text);  // missing callbacks are skipped
    }

    // Started on MgrTool: it reports, and StopAll drops it without a call.
    auto& fake = engine::net::useFakeTransport();
    fake.reply("http://h/form", engine::net::FakeReply::ok("done").after(3));
    std::vector<std::string> calls;
    auto onSuccess = [&](std::string t) { calls.push_back("success " + t); };
    auto onError = [&](std::string e) { calls.push_back("error " + e); };
    tool->PostForm("http://h/form", {{"a", "1"}}, onSuccess, onError);
    h().runFrames(6);
    EXPECT_EQ(calls, std::vector<std::string>{"success done"});
    tool->PostForm("http://h/form", {{"a", "1"}}, onSuccess, onError);
    tool->StopAll();
    h().runFrames(6);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(fake.requests().back().method, "POST");
}

TEST_F(WebTest, FormsReachTheServerAndFailuresOnlyLog) {
    coretest::PromoServer server;
    server.set("/form", {200, "thanks"});
    ASSERT_TRUE(server.start());
    Result r;
    WebFields form = {{"productId", "1001"}, {"platform", "苹果 a&b"}};
    ASSERT_TRUE(
        runUntilDone(tool->startRoutine(MgrTool::PostForm(server.origin() + "/form", form, recordInto(r)))));
    EXPECT_EQ(r.text, "thanks");
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].body, "productId=1001&platform=%E8%8B%B9%E6%9E%9C+a%26b");
    EXPECT_EQ(server.received()[0].contentType, "application/x-www-form-urlencoded");

    // A closed port: the error goes to the information log, the callback never runs.
    const std::string closed = server.origin() + "/form";
    server.stop();
    h().clearLogs();
    bool called = false;
    ASSERT_TRUE(runUntilDone(tool->startRoutine(
        MgrTool::PostFormText(closed, form, [&](std::optional<std::string>) { called = true; }))));
    EXPECT_FALSE(called);
    // Logged once: the error text as an information line, nothing from the engine besides.
    std::vector<std::string> lines;
    for (const auto& e : h().logs())
        lines.push_back(std::string(engine::log::kindName(e.kind)) + " " + e.text);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("info ")) << lines[0];
    EXPECT_GT(lines[0].size(), 5u) << "with the error text";
}

TEST_F(WebTest, ReadFileBytesLogsPathAndCountOrGivesTheError) {
    const std::string path = dir() + "/five.bin";
    std::ofstream(path, std::ios::binary).write("ab\0cd", 5);
    struct Case {
        std::string path;
        size_t limit;
        bool ok;
    } cases[] = {
        {path, size_t(16) << 20, true},
        {dir() + "/none.bin", size_t(16) << 20, false},
        {path, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.limit));
        game::NetLimits::current().fileMaxBytes = c.limit;
        h().clearLogs();
        engine::files::ReadResult read = MgrTool::ReadFileBytes(c.path);
        EXPECT_EQ(read.ok, c.ok);
        ASSERT_FALSE(h().logs().empty());
        EXPECT_EQ(h().logs()[0].text, " texture path:   " + c.path);
        if (c.ok) {
            EXPECT_EQ(read.bytes, std::string("ab\0cd", 5));
            ASSERT_EQ(h().logs().size(), 2u);
            EXPECT_EQ(h().logs()[1].text, "5");
        } else {
            EXPECT_FALSE(read.error.empty());
        }
    }
}

}  // namespace
