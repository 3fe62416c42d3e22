/*
 * Tests the tween components, which are attached to an object and drive its scale, position,
 * rotation or alpha from one value to another. A component keeps a factor and a direction and
 * advances them each frame while enabled; a Once tween disables itself at the end and raises
 * onFinished. The static begin and remove functions manage one such component per object. These
 * tweens run apart from the Tween calls, so killing all of those leaves them playing.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "platform/anim/alpha_tween.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/rotation_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/anim/tween.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Scales from 1 to 2 with the default duration of 1 s, so x is 1 plus the factor at each
// quarter-second step. The handler captures this, so the fixture must stay where it was built.
struct Scaled {
    animtest::Frames f;
    SceneObject* o = createObject("Pulse");
    ScaleTween* t = o->add<ScaleTween>();
    int finished = 0;
    Scaled() {
        t->from = {1, 1, 1};
        t->to = {2, 2, 2};
        t->onFinished.add([this] { ++finished; });
    }
    float x() const { return o->transform().localScale().x; }
};

TEST(TweenComponent, OnceFinishesSwitchesOffAndRaisesOnce) {
    Scaled s;
    s.f.run(2);
    EXPECT_NEAR(s.x(), 1.5f, 1e-5);
    s.f.run(2);
    EXPECT_NEAR(s.x(), 2, 1e-5);
    EXPECT_FALSE(s.t->enabled());
    // A further second must not raise the event again, since the component is now disabled.
    s.f.run(4);
    EXPECT_EQ(s.finished, 1);
}

TEST(TweenComponent, PreviewPlaysForwardThenBackQuicklyThenSlowlyAgain) {
    Scaled s;
    s.f.run(4);  // forward over 1 s
    EXPECT_EQ(s.finished, 1);
    s.t->duration = 0.2f;
    // The finished tween has switched itself off. playReverse turns it back on and runs from the
    // current factor of 1 down to 0, where the overshoot is clamped.
    s.t->playReverse();
    s.f.run(1);  // 0.25 s covers the 0.2 s back
    EXPECT_NEAR(s.t->factor, 0, 1e-6);
    EXPECT_NEAR(s.x(), 1, 1e-5);
    EXPECT_EQ(s.finished, 2);
    s.t->duration = 1;
    s.t->playForward();
    s.f.run(2);
    EXPECT_NEAR(s.x(), 1.5f, 1e-5);
    EXPECT_TRUE(s.t->enabled());
}

TEST(TweenComponent, StylesDelaysAndTimeScale) {
    struct Case {
        const char* name;
        TweenStyle style;
        float delay;
        bool ignoreTimeScale;
        double timeScale;
        int frames;
        float factor;
        int direction;
    };
    // Five frames are 1.25 s: ping-pong is then on its way back at 0.75, while a loop is at 0.25
    // again. A delay of 0.5 s uses up two of three frames, leaving 0.25.
    const Case cases[] = {
        {"ping-pong turns at the end", TweenStyle::PingPong, 0, false, 1, 5, 0.75f, -1},
        {"ping-pong turns at the start", TweenStyle::PingPong, 0, false, 1, 9, 0.25f, 1},
        {"loop wraps", TweenStyle::Loop, 0, false, 1, 5, 0.25f, 1},
        {"delay first", TweenStyle::Once, 0.5f, false, 1, 3, 0.25f, 1},
        {"scaled stands still", TweenStyle::Loop, 0, false, 0, 3, 0, 1},
        {"real time runs on", TweenStyle::Loop, 0, true, 0, 3, 0.75f, 1},
    };
    for (const Case& c : cases) {
        Scaled s;
        s.t->style = c.style;
        s.t->delay = c.delay;
        s.t->ignoreTimeScale = c.ignoreTimeScale;
        Time::setTimeScale(c.timeScale);
        s.f.run(c.frames);
        EXPECT_NEAR(s.t->factor, c.factor, 1e-5) << c.name;
        EXPECT_EQ(s.t->direction, c.direction) << c.name;
        // Looping styles pass their ends without raising onFinished, and the delayed Once tween
        // has not arrived yet.
        EXPECT_EQ(s.finished, 0) << c.name;
    }
}

TEST(TweenComponent, ResetRestartsTheDelayAndDisabledOnesWait) {
    Scaled s;
    s.t->setEnabled(false);
    s.t->delay = 0.5f;
    // A disabled component does not count down its delay, so the full 0.5 s is still to come when
    // playForward enables it.
    s.f.run(4);
    EXPECT_EQ(s.x(), 1);
    s.t->resetToBeginning();
    s.t->playForward();
    // These two frames only use up the delay; the next one gives the first 0.25.
    s.f.run(2);
    EXPECT_EQ(s.t->factor, 0);
    s.f.run(1);
    EXPECT_NEAR(s.t->factor, 0.25f, 1e-5);
    s.f.run(1);
    s.t->resetToBeginning();  // applied at once; the delay starts again
    EXPECT_EQ(s.x(), 1);
    s.f.run(2);
    EXPECT_EQ(s.t->factor, 0);
}

TEST(TweenComponent, BeginReplacesTheRunningTween) {
    animtest::Frames f;
    SceneObject* o = createObject("Answer");
    ScaleTween::begin(o, 1, {2, 2, 2});
    f.run(2);
    // The object already has a running tween, so the count stays at one and the new start is the
    // scale reached so far, 1.5, which avoids a jump.
    ScaleTween* again = ScaleTween::begin(o, 1, {3, 3, 3});
    EXPECT_EQ(o->getAll<ScaleTween>().size(), 1u);
    EXPECT_NEAR(again->from.x, 1.5f, 1e-5);
    f.run(4);
    EXPECT_NEAR(o->transform().localScale().x, 3, 1e-5);

    PositionTween* p = PositionTween::begin(o, 0, {4, 0, 0});
    f.run(1);
    EXPECT_NEAR(o->transform().localPosition().x, 4, 1e-6);  // duration 0 jumps to the end
    EXPECT_FALSE(p->enabled());

    ScaleTween::begin(o, 1, {1, 1, 1});
    f.run(1);
    // Removing leaves the scale where it was, neither at its start nor at its end.
    ScaleTween::remove(o);
    float held = o->transform().localScale().x;
    f.run(2);
    EXPECT_EQ(o->transform().localScale().x, held);
    EXPECT_EQ(o->get<ScaleTween>(), nullptr);
    // A null object yields null and one logged error, so callers must check the result.
    EXPECT_EQ(AlphaTween::begin(nullptr, 1, 0), nullptr);
    EXPECT_EQ(f.errors("begin on an empty object"), 1);
}

TEST(TweenComponent, ColourRotationAndKillAllLeavesThemAlone) {
    animtest::Frames f;
    SceneObject* o = createObject("Lamp");
    auto* sprite = o->add<animtest::Tinted>();
    auto* a = o->add<AlphaTween>();
    a->from = 1;
    a->to = 0;
    a->style = TweenStyle::PingPong;
    auto* r = o->add<RotationTween>();
    r->from = 0;
    r->to = 90;
    f.run(1);
    // Called half-way through, between two frames. Both components still reach 0.5 s: alpha 0.5 on
    // the way from 1 to 0, and 45 of 90 degrees.
    Tween::killAll();
    f.run(1);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
    EXPECT_NEAR(o->transform().localEuler().z, 45, 1e-3);
}

TEST(TweenComponent, DestroyedMidTweenStopsCleanly) {
    animtest::Frames f;
    SceneObject* o = createObject("Gone");
    ScaleTween::begin(o, 1, {2, 2, 2});
    // The tween still has 0.75 s to go, so the three frames after the destruction would reach it
    // if it were still updated.
    f.run(1);
    destroyNow(o);
    f.run(3);
    SUCCEED();
}

}  // namespace
