/*
 * Drives web requests against a fake transport inside a headless engine, so that outcomes depend
 * on scripted replies and counted frames, not on a network. A test first installs the fake and its
 * replies, then sends a request and runs frames; the request is polled as the frames run. The fake
 * also logs what reached it, which lets tests prove that a bad request was stopped earlier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/headless.h"
#include "platform/net/fake_transport.h"
#include "platform/net/web_core.h"
#include "platform/net/web_request.h"

using namespace engine;
using net::FakeReply;

namespace {

class Owner : public ComponentT<Owner> {};

// A folder of its own under the system's temporary folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The object's address keeps two folders in one test apart, and the test's name separates
        // folders of different tests.
        path = std::filesystem::temp_directory_path() /
               ("net_test_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // before the path is handed out.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

TEST(WebFake, ResultKinds) {
    TempFolder inside, outside;
    std::string present = inside.write("cached.txt", "from disk");
    std::string elsewhere = outside.write("secret.txt", "no");
    // One request and what it must end with. An empty reply leaves the address unscripted, and an
    // empty text means that the request offers none.
    struct Case {
        const char* name;
        std::string url;
        std::optional<FakeReply> reply;
        WebOptions options;
        WebResult result;
        const char* error;
        std::optional<std::string> text;
        long code;
    } cases[] = {
        {"empty body", "http://h/empty", FakeReply::ok(""), {}, WebResult::Success, "", "", 200},
        {"json",
         "https://h/a.json",
         FakeReply::ok("{\"a\":1}"),
         {},
         WebResult::Success,
         "",
         "{\"a\":1}",
         200},
        {"not found",
         "http://h/missing",
         FakeReply::ok("gone", 404),
         {},
         WebResult::ProtocolError,
         "HTTP 404",
         std::nullopt,
         404},
        {"refused",
         "http://h/down",
         FakeReply::failing("Connection refused"),
         {},
         WebResult::ConnectionError,
         "Connection refused",
         std::nullopt,
         0},
        {"size cap",
         "http://h/big",
         FakeReply::ok(std::string(100, 'x')),
         {10, 30, 10, 3},
         WebResult::DataError,
         "response larger than 10 bytes",
         std::nullopt,
         200},
        {"bad UTF-8",
         "http://h/bin",
         FakeReply::ok("a\xff"),
         {},
         WebResult::Success,
         "",
         "a\xEF\xBF\xBD",
         200},
        {"unscripted",
         "http://other/x",
         {},
         {},
         WebResult::ConnectionError,
         "no scripted reply",
         std::nullopt,
         0},
        {"malformed", "http://", {}, {}, WebResult::ConnectionError, "malformed URL", std::nullopt, 0},
        {"space in URL",
         "http://h/a b",
         {},
         {},
         WebResult::ConnectionError,
         "malformed URL",
         std::nullopt,
         0},
        {"no scheme", "h/a", {}, {}, WebResult::ConnectionError, "malformed URL", std::nullopt, 0},
        {"other scheme",
         "ftp://h/a",
         {},
         {},
         WebResult::ConnectionError,
         "unsupported scheme",
         std::nullopt,
         0},
        {"file present", "file://" + present, {}, {}, WebResult::Success, "", "from disk", 200},
        {"file missing",
         "file://" + (inside.path / "none.png").string(),
         {},
         {},
         WebResult::ConnectionError,
         "file not found: ",
         std::nullopt,
         0},
        {"file outside",
         "file://" + elsewhere,
         {},
         {},
         WebResult::ConnectionError,
         "file outside the data folders",
         std::nullopt,
         0},
        {"file escaping upwards",
         "file://" + (inside.path / ".." / outside.path.filename() / "secret.txt").string(),
         {},
         {},
         WebResult::ConnectionError,
         "file outside the data folders",
         std::nullopt,
         0},
    };
    for (auto& c : cases) {
        // Each case has its own engine, with the fake installed and the folder allowed again
        // before the request is made. Only the inside folder is allowed, so a path that climbs out
        // of it with .. must fail like a direct one.
        Headless h;
        auto& fake = net::useFakeTransport();
        net::allowFileFolder(inside.path.string());
        if (c.reply) fake.reply(c.url, *c.reply);
        WebRequest r = WebRequest::get(c.url, c.options);
        r.send();
        h.runFrames(2);
        // Stops here if the request is unfinished, since the checks below read its final state.
        ASSERT_TRUE(r.isDone()) << c.name;
        EXPECT_EQ(r.result(), c.result) << c.name;
        // Looks for a part of the message, so that the missing file case need not spell out its
        // path.
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
        EXPECT_EQ(r.text(), c.text) << c.name;
        // A reply over the size cap keeps the server's 200 although its result is DataError. A
        // file that was read also reports 200, and a request that got no reply reports 0.
        EXPECT_EQ(r.responseCode(), c.code) << c.name;
        EXPECT_EQ(r.downloadProgress(), 1.f) << c.name;
    }
}

TEST(WebFake, BundlesGoThroughTheBundleLayer) {
    Headless h;
    auto& fake = net::useFakeTransport();
    WebRequest remote = WebRequest::getBundle("http://h/cars.bundle");
    WebRequest missing = WebRequest::getBundle("file:///nonexistent/cars.bundle");
    remote.send();
    missing.send();
    h.runFrames(3);
    EXPECT_EQ(remote.result(), WebResult::ConnectionError);
    EXPECT_NE(remote.error().find("unsupported bundle address"), std::string::npos) << remote.error();
    EXPECT_EQ(missing.result(), WebResult::ConnectionError);
    EXPECT_FALSE(remote.bundle());
    // Neither address reached the transport: the http one is refused by its kind and the file one
    // does not exist.
    EXPECT_TRUE(fake.requests().empty());
}

TEST(WebFake, NothingIsSentForBadRequests) {
    Headless h;
    auto& fake = net::useFakeTransport();
    WebRequest bad = WebRequest::get("http://exa mple.com/");
    bad.send();
    EXPECT_TRUE(bad.isDone());  // failed at send
    // The value alone is 2^20 + 1 = 1048577 bytes. The request fails inside send, so its result is
    // read without running a frame.
    WebRequest huge = WebRequest::postForm("http://h/post", {{"big", std::string((1 << 20) + 1, 'x')}});
    huge.send();
    EXPECT_EQ(huge.result(), WebResult::DataError);
    EXPECT_TRUE(fake.requests().empty());
}

TEST(WebFake, FormsAreSentInFieldOrderAndLogged) {
    Headless h;
    auto& fake = net::useFakeTransport();
    fake.replyPrefix("http://h/", FakeReply::ok("ok").after(2));
    // Moves the frame count away from zero, so that the frame logged for the request below can be
    // told from a default.
    h.runFrames(3);
    WebRequest r = WebRequest::postForm("http://h/save", {{"b", "2"}, {"a", "1 x"}});
    r.send();
    int frames = 0;
    // The bound turns a request that never finishes into a failed check instead of an endless
    // loop. Progress stays at 0 until the answer is there.
    while (!r.isDone() && frames < 10) {
        EXPECT_EQ(r.downloadProgress(), 0.f);
        h.runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // answered at the third poll
    ASSERT_EQ(fake.requests().size(), 1u);
    const auto& sent = fake.requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "http://h/save");
    // The log holds the fields as given, before any escaping, and in the order given, not sorted
    // by name.
    EXPECT_EQ(sent.form, (net::FormFields{{"b", "2"}, {"a", "1 x"}}));
    EXPECT_EQ(sent.frame, 3);
    EXPECT_EQ(r.text(), "ok");
}

TEST(WebFake, AHangTimesOutInRealTime) {
    Headless h;
    net::useFakeTransport().reply("http://h/hang", FakeReply::hanging());
    WebOptions o;
    o.totalTimeout = 0.5;
    WebRequest r = WebRequest::get("http://h/hang", o);
    r.send();
    // Nine frames of 0.05 s make 0.45 s, just short of the 0.5 s limit; the tenth frame reaches
    // it.
    h.runFrames(9, 0.05);
    EXPECT_FALSE(r.isDone());
    Time::setTimeScale(0);  // real time still runs out
    h.runFrames(1, 0.05);
    EXPECT_EQ(r.result(), WebResult::ConnectionError);
    EXPECT_EQ(r.error(), "timed out");
}

// The request is a local of the routine, so ending the routine early destroys it too. The address
// is taken by value because the routine may outlive the caller's string; the two pointers must
// stay valid until the routine ends.
Routine fetch(std::string url, int* after, WebResult* result) {
    WebRequest r = WebRequest::get(std::move(url));
    co_await r.send();
    *result = r.result();
    // Reached only when the await resumes, so the count tells how many routines ran to their end.
    ++*after;
}

TEST(WebFake, RoutinesAwaitRequestsAndDisposeThemWhenStopped) {
    Headless h;
    auto& fake = net::useFakeTransport();
    fake.reply("http://h/slow", FakeReply::ok("late").after(5));
    fake.reply("http://h/fast", FakeReply::ok("now"));
    auto* keeper = createObject("Keeper")->add<Owner>();
    auto* quitter = createObject("Quitter")->add<Owner>();
    int after = 0;
    WebResult fast = WebResult::InProgress, slow = WebResult::InProgress;
    keeper->startRoutine(fetch("http://h/fast", &after, &fast));
    quitter->startRoutine(fetch("http://h/slow", &after, &slow));
    h.runFrames(1);
    EXPECT_EQ(fast, WebResult::Success);  // resumed in the frame of the poll that finished it
    destroy(&quitter->object());          // its routine and request go with it
    // Ten frames are more than the slow reply's delay of five polls, so a request that had
    // survived would have been answered by now.
    h.runFrames(10);
    // Only the fast routine got past its await; the slow one left its result untouched.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(slow, WebResult::InProgress);
}

TEST(WebFake, DoneCallbacksRunOnceAtThePoll) {
    Headless h;
    net::useFakeTransport().reply("http://h/x", FakeReply::ok("x").after(1));
    WebRequest r = WebRequest::get("http://h/x");
    int calls = 0;
    int64_t frame = 0;
    // Set before send, so that no finish can be missed. The callback writes to locals of this
    // test, which outlive the frames run below.
    r.onDone([&] {
        ++calls;
        frame = Time::frameCount();
    });
    r.send();
    h.runFrames(4);
    EXPECT_EQ(calls, 1);
    // A delay of one poll means that the first poll finds nothing and the second, in frame 2,
    // finishes the request. The two further frames show that the callback is not repeated.
    EXPECT_EQ(frame, 2);
}

}  // namespace
