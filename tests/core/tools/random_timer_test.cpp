#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/tools/MgrTool.h"
#include "platform/time/clock.h"
#include "tests/core/core_fixture.h"

using game::MgrTool;

namespace {

class RandomTimerTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        tool = engine::createObject("MgrTool")->add<MgrTool>();
    }
    MgrTool* tool = nullptr;
};

TEST_F(RandomTimerTest, FixedBoundsFireEveryIntervalOfRealTimePlusOneFrame) {
    engine::Time::setTimeScale(0);
    std::vector<int64_t> fired;
    std::vector<float> intervals;
    auto* owner = engine::createObject("Owner");
    tool->AddRandomTimer(
        owner, [&] { fired.push_back(engine::Time::frameCount()); }, 2.f, 2.f);
    tool->AddRandomTimer(
        owner, [&](float interval) { intervals.push_back(interval); }, 2.f, 2.f);
    h().runFrames(250);
    EXPECT_EQ(fired, (std::vector<int64_t>{121, 242}));
    EXPECT_EQ(intervals, (std::vector<float>{2.f, 2.f}));
}

TEST_F(RandomTimerTest, DestroyedOwnerIsDroppedAndTheOthersStillAdvance) {
    auto* first = engine::createObject("First");
    auto* second = engine::createObject("Second");
    auto* third = engine::createObject("Third");
    for (auto* o : {first, second, third})
        tool->AddRandomTimer(
            o, [] {}, 10.f, 10.f);
    tool->AddRandomTimer(
        nullptr, [] {}, 10.f, 10.f);  // no owner: dropped at the first tick
    h().runFrames(1);
    ASSERT_EQ(tool->randomTimers.size(), 3u);
    engine::destroyNow(first);
    h().runFrames(1);
    ASSERT_EQ(tool->randomTimers.size(), 2u);
    const float dt = static_cast<float>(engine::Time::realDelta());
    EXPECT_FLOAT_EQ(tool->randomTimers[0].elapsed, 2 * dt);
    EXPECT_FLOAT_EQ(tool->randomTimers[1].elapsed, 2 * dt);
}

TEST_F(RandomTimerTest, InactiveOwnerKeepsFiring) {
    auto* owner = engine::createObject("Owner");
    owner->setActive(false);
    int fired = 0;
    tool->AddRandomTimer(
        owner, [&] { ++fired; }, 0.1f, 0.1f);
    h().runFor(1);
    EXPECT_GE(fired, 5);
}

TEST_F(RandomTimerTest, CallbacksMayAddTimersOrStopEverything) {
    auto* owner = engine::createObject("Owner");
    // A timer added by a callback is visited in the same pass.
    tool->AddRandomTimer(
        owner,
        [&] {
            tool->AddRandomTimer(
                owner, [] {}, 10.f, 10.f);
        },
        0.f, 0.f);
    h().runFrames(2);  // elapsed 0 is not above 0 at the first tick; the second fires
    ASSERT_EQ(tool->randomTimers.size(), 2u);
    EXPECT_FLOAT_EQ(tool->randomTimers[1].elapsed, static_cast<float>(engine::Time::realDelta()));

    // StopAll from a callback ends the pass: the timer added after it waits for the next tick.
    tool->StopAll();
    tool->AddRandomTimer(
        owner,
        [&] {
            tool->StopAll();
            tool->AddRandomTimer(
                owner, [] {}, 10.f, 10.f);
        },
        0.f, 0.f);
    tool->AddRandomTimer(
        owner, [] {}, 10.f, 10.f);
    h().runFrames(2);
    ASSERT_EQ(tool->randomTimers.size(), 1u);
    EXPECT_EQ(tool->randomTimers[0].elapsed, 0.f);
}

TEST_F(RandomTimerTest, RandomRangeExceptSkipsTheValueAndGuardsEmptyChoices) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tool->RandomRangeExcept(0, 2, 0), 1);
    for (int i = 0; i < 500; ++i) seen.insert(tool->RandomRangeExcept(0, 3, 1));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    struct Guarded {
        int min, max, except;
        const char* line;
    };
    const Guarded guarded[] = {{0, 1, 0, "RandomRangeExcept: no value other than 0 in [0, 1)"},
                               {5, 5, 5, "RandomRangeExcept: no value other than 5 in [5, 5)"}};
    for (const Guarded& g : guarded) {
        h().clearLogs();
        EXPECT_EQ(tool->RandomRangeExcept(g.min, g.max, g.except), g.min);
        EXPECT_EQ(h().capture().count(engine::log::Kind::Error, g.line), 1);
    }
}

}  // namespace
