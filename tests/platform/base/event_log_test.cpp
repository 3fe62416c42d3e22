/*
 * Covers Event, whose handlers may add and remove handlers while it dispatches, and the log with
 * its captures, subscribers and echo text. The log's switches and frame number are global, so the
 * fixture puts them back after each of its tests. Handlers capture locals by reference and are
 * removed, or their event dies, before those locals do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/log.h"

namespace engine {
namespace {

TEST(EventTest, RemovalAndAdditionDuringDispatch) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real token is
    // stored once the second handler has been added.
    Event<int>::Token second = 0;
    ev.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.remove(second);  // not yet called: skipped
        ev.add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    ev.add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    ev(1);
    // The handler added during this dispatch is missing as well: it would only run from the next
    // one on.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    ev.clear();
    EXPECT_TRUE(ev.empty());
    ev(2);
    EXPECT_TRUE(calls.empty());
}

TEST(EventTest, AddedHandlerRunsAtTheNextDispatchAndCopiesAreEmpty) {
    Event<> ev;
    int runs = 0;
    ev.add([&] {
        ++runs;
        if (runs == 1) ev.add([&] { runs += 10; });
    });
    ev();
    EXPECT_EQ(runs, 1);
    ev();
    // The second dispatch adds 1 for the first handler and 10 for the one it added earlier: 1 + 1
    // + 10.
    EXPECT_EQ(runs, 12);

    Event<> copy(ev);
    EXPECT_TRUE(copy.empty());
    Event<> assigned;
    assigned.add([] {});
    // Assignment takes over no handlers and also drops those the target already had, while the
    // source keeps its own.
    assigned = ev;
    EXPECT_TRUE(assigned.empty());
    EXPECT_FALSE(ev.empty());

    // A handler that removes itself still finishes; later handlers still run.
    Event<> self;
    Event<>::Token t = 0;
    int later = 0;
    t = self.add([&] { self.remove(t); });
    self.add([&] { ++later; });
    self();
    self();
    EXPECT_EQ(later, 2);
    EXPECT_EQ(self.size(), 1u);
}

class LogTest : public testing::Test {
   protected:
    void SetUp() override { log::setEcho(false); }
    // Without this, a disabled log or a leftover frame number would carry over into later tests.
    void TearDown() override {
        log::setEnabled(true);
        log::setEcho(true);
        log::setFrame(0);
    }
};

TEST_F(LogTest, CaptureRecordsKindTextAndFrame) {
    log::Capture capture;
    log::setFrame(12);
    log::info("<color=#ff0000>red</color>");
    log::warning("careful");
    log::exception("boom", "at frame()");
    ASSERT_EQ(capture.entries().size(), 3u);
    // The capture keeps the markup as written; tags are converted only for the echo.
    EXPECT_EQ(capture.entries()[0].text, "<color=#ff0000>red</color>");
    EXPECT_EQ(capture.entries()[0].frame, 12);
    EXPECT_EQ(capture.count(log::Kind::Warning, "care"), 1);
    EXPECT_EQ(capture.count(log::Kind::Exception), 1);

    std::string stack;
    // Subscribers get the stack as their second argument, apart from the message text.
    int token = log::subscribe([&](const std::string&, const std::string& s, log::Kind) { stack = s; });
    log::exception("again", "trace");
    log::unsubscribe(token);
    EXPECT_EQ(stack, "trace");
}

TEST_F(LogTest, SwitchOffDropsEverythingEvenACapture) {
    log::Capture capture;
    int heard = 0;
    int token = log::subscribe([&](const std::string&, const std::string&, log::Kind) { ++heard; });
    // The switch acts ahead of both the capture and the subscribers but detaches neither, so the
    // message sent after switching back on reaches both.
    log::setEnabled(false);
    for (auto kind :
         {log::Kind::Info, log::Kind::Warning, log::Kind::Error, log::Kind::Exception, log::Kind::Assertion})
        log::write(kind, "dropped");
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(heard, 0);
    log::setEnabled(true);
    log::error("kept");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(capture.count(log::Kind::Error, "kept"), 1);
    log::unsubscribe(token);
}

TEST_F(LogTest, SubscriberRemovedDuringAMessageIsNotCalled) {
    int second = 0;
    int secondToken = 0;
    int first = log::subscribe(
        [&](const std::string&, const std::string&, log::Kind) { log::unsubscribe(secondToken); });
    // Subscribed after the first, so the first one runs earlier and removes it in the middle of
    // the message.
    secondToken = log::subscribe([&](const std::string&, const std::string&, log::Kind) { ++second; });
    log::info("x");
    EXPECT_EQ(second, 0);
    log::unsubscribe(first);
}

TEST(LogEcho, ColourTagsPrintAsTerminalColoursOrPlainText) {
    struct Row {
        const char* text;
        bool terminal;
        std::string echoed;
    } rows[] = {
        {"<color=#ff0000>RELEASE</color>", false, "RELEASE"},
        {"<color=#ff0000>RELEASE</color>", true, "\x1b[38;2;255;0;0mRELEASE\x1b[0m"},
        {"a <color=#DC00FFFF>Test Model !</color> b", true, "a \x1b[38;2;220;0;255mTest Model !\x1b[0m b"},
        {"no tags", true, "no tags"},
        {"<color=#zz>broken</color>", false, "<color=#zz>broken</color>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(log::echoText(r.text, r.terminal), r.echoed);
    }
}

}  // namespace
}  // namespace engine
