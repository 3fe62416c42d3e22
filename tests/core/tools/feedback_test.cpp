/*
 * Checks the tool's feedback effects on scene objects: the scale bounces, the squash, the pulse
 * and the flight to a parent. Each effect runs as a scheduler routine, so the tests start one,
 * advance the simulated clock and then look at the object's transform, the tool's list of bouncing
 * objects or the number of running routines. Start rules, intermediate values, the end state and
 * the loss of a target midway are covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/tools/MgrTool.h"
#include "platform/anim/scale_tween.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "tests/core/core_fixture.h"

using game::MgrTool;

namespace {

class FeedbackTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        tool = engine::createObject("MgrTool")->add<MgrTool>();
    }
    // Rises when an effect starts, which is how the tests tell an accepted call from an ignored
    // one.
    size_t routines() const { return engine::Scheduler::current().runningCount(); }
    MgrTool* tool = nullptr;
};

enum class Kind { Strong, Normal, Small, Tiny, Squash };

// A bounce is ignored while one still runs on the same object, whatever its kind, and also when
// that object was the last one bounced less than 0.5 s ago.
TEST_F(FeedbackTest, BounceStartRule) {
    struct Call {
        double at;  // seconds since the case began
        Kind kind;
        char target;
        float delay;
        // Chooses the time base of the bounce itself. The paused case shows that it does not lift
        // the repeat limit.
        bool realTime;
        bool starts;
    };
    struct Case {
        const char* name;
        double timeScale;
        std::vector<Call> calls;
    };
    // Some rows part the two rules. A delay of 0.5 s keeps the first bounce alive at 0.6 s, so the
    // second is refused although the 0.5 s are over. In the A, B, A row the last object is B and
    // A's small bounce has ended by 0.3 s, so A may start again. With time scale 0 no game time
    // passes, and a press 1.0 s later is still too early.
    const Case cases[] = {
        {"same object within 0.5 s",
         1,
         {{0, Kind::Normal, 'A', 0, false, true}, {0.2, Kind::Normal, 'A', 0, false, false}}},
        {"0.6 s later, first ended",
         1,
         {{0, Kind::Normal, 'A', 0, false, true}, {0.6, Kind::Normal, 'A', 0, false, true}}},
        {"0.6 s later, first still running",
         1,
         {{0, Kind::Normal, 'A', 0.5f, false, true}, {0.6, Kind::Normal, 'A', 0, false, false}}},
        {"another kind while running",
         1,
         {{0, Kind::Strong, 'A', 0, false, true},
          {0, Kind::Small, 'B', 0, false, true},
          {0.1, Kind::Tiny, 'A', 0, false, false}}},
        {"second press while paused",
         0,
         {{0, Kind::Normal, 'A', 0, true, true}, {1.0, Kind::Normal, 'A', 0, true, false}}},
        {"A, B, then A at 0.3 s",
         1,
         {{0, Kind::Small, 'A', 0, false, true},
          {0, Kind::Small, 'B', 0, false, true},
          {0.3, Kind::Small, 'A', 0, false, true}}},
        {"squash, then a bounce within 0.5 s",
         1,
         {{0, Kind::Squash, 'A', 0, false, true}, {0.45, Kind::Normal, 'A', 0, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        tool = engine::createObject("MgrTool")->add<MgrTool>();
        std::map<char, engine::SceneObject*> objects{{'A', engine::createObject("A")},
                                                     {'B', engine::createObject("B")}};
        engine::Time::setTimeScale(c.timeScale);
        double now = 0;
        for (const Call& call : c.calls) {
            // Calls are listed by time since the case began, so just the difference is run; two
            // calls at the same time share a frame.
            if (call.at > now) h().runFor(call.at - now);
            now = call.at;
            engine::SceneObject* target = objects[call.target];
            // No frame runs between this count and the check below, so a difference can come from
            // the call alone.
            size_t before = routines();
            switch (call.kind) {
                case Kind::Strong:
                    tool->PunchScaleStrong(target, call.delay, call.realTime);
                    break;
                case Kind::Normal:
                    tool->PunchScale(target, call.delay, call.realTime);
                    break;
                case Kind::Small:
                    tool->PunchScaleSmall(target, call.delay, call.realTime);
                    break;
                case Kind::Tiny:
                    tool->PunchScaleTiny(target, call.delay, call.realTime);
                    break;
                case Kind::Squash:
                    tool->SquashScale(target, call.realTime);
                    break;
            }
            EXPECT_EQ(routines() > before, call.starts) << "call at " << call.at;
        }
    }
}

// The bounce takes its base after the 0.3 s delay. From scale 2 it first heads for 2 x 1.1 = 2.2,
// seen at 0.35 s, then back to 2, seen at 0.45 s, and has left the list by 0.52 s.
TEST_F(FeedbackTest, SmallBounceGrowsFromTheScaleAfterTheDelayAndEnds) {
    auto* target = engine::createObject("Button");
    tool->PunchScaleSmall(target, 0.3f, false);
    target->transform().setLocalScale({2, 2, 2});  // read after the delay, not at the call
    h().runFor(0.35);
    auto* tween = target->get<engine::ScaleTween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->to.x, 2.2f, 1e-5);
    h().runFor(0.1);
    EXPECT_NEAR(tween->to.x, 2.f, 1e-5);
    EXPECT_EQ(tool->_ShakeLists.size(), 1u);
    h().runFor(0.07);  // 0.52 s after the call
    EXPECT_TRUE(tool->_ShakeLists.empty());
    EXPECT_NEAR(target->transform().localScale().y, 2.f, 1e-4);
}

// The 0.2 s delay and the 1 s flight end at 1.2 s, so the callback is still missing at 1.15 s and
// has run by 1.25 s. At 0.7 s the flight is half done and the hop is near its top, 3 + 2 = 5.
TEST_F(FeedbackTest, FlyToParentLandsAtTheOriginAndHopsBack) {
    auto* parent = engine::createObject("Slot");
    parent->transform().setPosition({5, 1, 0});
    auto* item = engine::createObject("Item");
    auto* hop = engine::createObject("Hop");
    hop->transform().setLocalPosition({0, 3, 0});
    bool done = false;
    tool->FlyToParent(
        &parent->transform(), item, hop, 2.f, 1.f, 0.2f, [&] { done = true; }, false);
    h().runFor(0.7);
    EXPECT_GT(hop->transform().localPosition().y, 4.5f);  // at the top of the hop
    h().runFor(0.45);                                     // 1.15 s
    EXPECT_FALSE(done);
    h().runFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(item->transform().parent(), &parent->transform());
    // Local zero under the new parent means that the item sits exactly on the slot.
    EXPECT_NEAR(item->transform().localPosition().x, 0.f, 1e-4);
    EXPECT_NEAR(hop->transform().localPosition().y, 3.f, 1e-4);
}

// The objects go away at 0.05 s, with the flight still in its 0.1 s delay. The routines have to
// notice this, leave the bounce list and finish.
TEST_F(FeedbackTest, TargetsDestroyedMidwayEndTheirStepsSafely) {
    auto* bounced = engine::createObject("Bounced");
    auto* squashed = engine::createObject("Squashed");
    auto* pulsed = engine::createObject("Pulsed");
    auto* flown = engine::createObject("Flown");
    auto* slot = engine::createObject("Slot");
    bool done = false;
    tool->PunchScaleStrong(bounced, 0, false);
    tool->SquashScale(squashed, false);
    tool->PulseScale(pulsed, 0.3f, 1.2f);
    tool->FlyToParent(
        &slot->transform(), flown, flown, 1.f, 0.4f, 0.1f, [&] { done = true; }, false);
    h().runFor(0.05);
    for (auto* o : {bounced, squashed, pulsed, flown}) engine::destroy(o);
    h().runFor(1);
    EXPECT_TRUE(tool->_ShakeLists.empty());
    // The flight's callback runs even though its item is gone, so code waiting for it is not left
    // hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(engine::Scheduler::current().runningCount(), 0u);
}

// The squash does not keep the object's own scale: 3 becomes 1 in the call itself, before any
// frame runs, and the end state is 1, 1, 0.
TEST_F(FeedbackTest, SquashEndsAtUnitSizeWithZeroDepth) {
    auto* target = engine::createObject("Squashed");
    target->transform().setLocalScale({3, 3, 3});
    tool->SquashScale(target, true);
    EXPECT_EQ(target->transform().localScale(), engine::Vec3(1, 1, 1));
    h().runFor(0.5);
    engine::Vec3 s = target->transform().localScale();
    EXPECT_NEAR(s.x, 1.f, 1e-4);
    EXPECT_NEAR(s.y, 1.f, 1e-4);
    EXPECT_NEAR(s.z, 0.f, 1e-4);
}

}  // namespace
