/*
 * Checks when the tool component runs delayed actions, counted in frames of a simulated clock. The
 * callbacks note the frame number in which they ran, so the tests can tell game time from real
 * time, the same frame from the next one, and dropped calls from later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tools/MgrTool.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "tests/core/core_fixture.h"

using game::MgrTool;

namespace {

class DelayCallTest : public coretest::CoreTest {
   protected:
    MgrTool* tool() {
        // Created on first use and then reused until a test sets the pointer back to null.
        if (!tool_) tool_ = engine::createObject("MgrTool")->add<MgrTool>();
        return tool_;
    }
    MgrTool* tool_ = nullptr;
};

// Records late callbacks and end-of-frame calls of the same frame.
class LateProbe : public engine::ComponentT<LateProbe> {
   public:
    std::vector<std::string>* journal = nullptr;
    MgrTool* tool = nullptr;
    void onFrame() override {
        // Asked for once, in the first update; clearing the pointer stops later frames from asking
        // again.
        if (tool) tool->NextFrame([j = journal] { j->push_back("end of frame " + frame()); });
        tool = nullptr;
    }
    void onLateFrame() override { journal->push_back("late " + frame()); }
    static std::string frame() { return std::to_string(engine::Time::frameCount()); }
};

// At 60 frames per second 0.5 s is 30 frames. Paused for the first 60 frames, a game time call
// starts counting afterwards and is due at 60 + 30 = 90, while a real time call still runs at 30.
TEST_F(DelayCallTest, DueFrameFollowsTimeBaseAndTimeScale) {
    struct Case {
        const char* name;
        bool realTime;
        bool pausedFirstSecond;
        int64_t dueFrame;
    };
    const Case cases[] = {
        {"game time", false, false, 30},
        {"real time", true, false, 30},
        {"game time, paused for 1 s", false, true, 90},
        {"real time, paused for 1 s", true, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Makes the next tool() call create a component for the engine just started.
        tool_ = nullptr;
        int64_t ranAt = -1;
        engine::Time::setTimeScale(c.pausedFirstSecond ? 0 : 1);
        tool()->DelayCall(
            0.5f, [&] { ranAt = engine::Time::frameCount(); }, c.realTime);
        h().runFrames(60);
        engine::Time::setTimeScale(1);
        h().runFrames(60);
        EXPECT_EQ(ranAt, c.dueFrame);
    }
}

TEST_F(DelayCallTest, ZeroAndNegativeDelaysRunOnTheNextFrame) {
    for (float delay : {0.f, -1.f}) {
        int64_t ranAt = -1;
        h().runFrames(1);
        int64_t calledAt = engine::Time::frameCount();
        tool()->DelayCall(
            delay, [&] { ranAt = engine::Time::frameCount(); }, false);
        // Even without a delay the action must not run inside the call itself.
        EXPECT_EQ(ranAt, -1);
        h().runFrames(1);
        EXPECT_EQ(ranAt, calledAt + 1);
    }
    tool()->DelayCall(0, nullptr, true);  // an absent action is skipped
    h().runFrames(2);
}

TEST_F(DelayCallTest, NextFrameRunsAfterTheUpdatesOfTheSameFrame) {
    std::vector<std::string> journal;
    auto* probe = engine::createObject("Probe")->add<LateProbe>();
    probe->journal = &journal;
    probe->tool = tool();
    h().runFrames(1);
    // Despite its name, NextFrame called during an update runs in that same frame, after the late
    // callbacks.
    EXPECT_EQ(journal, (std::vector<std::string>{"late 1", "end of frame 1"}));
}

// StopAll covers what is pending at that moment and leaves the tool usable.
TEST_F(DelayCallTest, StopAllDropsPendingCallsButNotLaterOnes) {
    bool dropped = false, later = false;
    tool()->DelayCall(
        0.1f, [&] { dropped = true; }, true);
    tool()->NextFrame([&] { dropped = true; });
    tool()->StopAll();
    tool()->DelayCall(
        0.1f, [&] { later = true; }, true);
    h().runFor(0.5);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(later);
}

}  // namespace
