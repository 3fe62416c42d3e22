/*
 * Checks the tail flame parts: a scale pulse, alpha fades driven by the car's move events, and a
 * flame tip that trails behind a moving car. Fades are started by setState or by raising
 * action_StartMove directly, so the part must have had its first frame before the event is raised.
 * Alpha is read from the skeleton's colour after a measured run, with tolerances of about a frame
 * or two. The trailing tests move the car by hand and compare the outer point with recorded places
 * of the inner one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/flames/Anim_TailFlame.h"
#include "vehicles/parts/flames/Car_AnimTailFlameControl.h"
#include "vehicles/parts/flames/Car_AnimTailFlameFade.h"
#include "vehicles/parts/flames/TailFlame.h"

using game::CarMoveState;

namespace {

class TailFlamesTest : public partstest::PartsTest {
   protected:
    struct Flame {
        game::Anim_TailFlame* part;
        engine::SkeletonAnimation* skeleton;
        engine::SceneObject* inside;
        engine::SceneObject* outside;
        engine::SceneObject* tip;
    };
    // Builds an unlit flame with its three points below the car and fills the part's fields before
    // the caller's first frame. The inner and outer points start at the same place, x = -2 - 0.5 =
    // -2.5 for a car at the origin, so a later gap between them is the outer point's lag.
    Flame animFlame(game::CarParent* car, bool leftToo = false) {
        engine::SceneObject* o = child(&car->object(), "TailFlame", {-2, 0, 0});
        Flame f;
        f.skeleton = addSkeleton(o, {{"burn", 0.6f}});
        // Alpha 0 is the starting value the fade steps count from.
        f.skeleton->skeleton.color = engine::Color(1, 1, 1, 0);
        f.inside = child(o, "Inside", {-0.5f, 0, 0});
        f.outside = child(o, "Outside", {-0.5f, 0, 0});
        f.tip = child(o, "Tip", {-1, 0, 0});
        f.part = o->add<game::Anim_TailFlame>();
        f.part->_carParent = car;
        f.part->needFade = true;
        f.part->bFade_LeftMove = leftToo;
        f.part->skeleton_TailFlame = f.skeleton;
        f.part->trans_KongZhi = f.tip;
        f.part->trans_TargetInside = f.inside;
        f.part->trans_TargetOutside = f.outside;
        f.part->arrayLength = 3;
        return f;
    }
    static float alpha(engine::SkeletonAnimation* s) { return s->skeleton.color.a; }
};

TEST_F(TailFlamesTest, TailFlamePulsesFromItsStartScale) {
    engine::SceneObject* o = engine::createObject("Flame");
    o->transform().setLocalScale({1, 1, 1});
    auto* flame = o->add<game::TailFlame>();
    flame->scale_X = 2;
    flame->scale_Y = 3;
    flame->duration_X = 1;
    flame->duration_Y = 0.5f;
    flame->curve_X = engine::Curve::linear(0, 0, 1, 1);
    flame->curve_Y = engine::Curve::linear(0, 0, 1, 1);
    struct Probe {
        double at;
        float x, y;
    };
    // Each axis runs from 1 to its scale and then starts over, without running back. At 0.4 s, x
    // is 1.4 and y, 0.8 through its 0.5 s, is 1 + 0.8 * 2 = 2.6. At 1.25 s, x is a quarter into
    // its second round and reads 1.25; running back would read 1.75.
    const Probe probes[] = {{0.4, 1.4f, 2.6f}, {0.75, 1.75f, 2}, {1.25, 1.25f, 2}};
    double now = 0;
    frames(1);
    // The frame that started the pulse already counts towards the probe times.
    now = kFrame;
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.at);
        run(p.at - now);
        now = p.at;
        EXPECT_NEAR(o->transform().localScale().x, p.x, 0.05);
        EXPECT_NEAR(o->transform().localScale().y, p.y, 0.1);
    }
}

TEST_F(TailFlamesTest, AnimTailFlameFadesWithTheMoveEvents) {
    struct Step {
        const char* name;
        CarMoveState state;
        double seconds;
        float alpha;
    };
    // The steps run on one car, each from the alpha the last one left. Alpha moves by 1 per
    // second, so a fade lasts as long as the distance it has to cover: 0.7 s down from 1 leaves
    // 0.3, and 0.35 s up from there gives 0.65.
    const Step plain[] = {
        {"left does not light it", CarMoveState::LeftMove, 1.2, 0},
        {"right lights it in 1 s", CarMoveState::RightMove, 0.5, 0.5f},
        {"left while lit: stays lit", CarMoveState::LeftMove, 1.2, 1},
        {"stopping puts it out in 1 s", CarMoveState::Normal, 0.7, 0.3f},
        {"from 0.3 it lights in 0.7 s", CarMoveState::RightMove, 0.35, 0.65f},
    };
    const Step leftToo[] = {{"left lights it with bFade_LeftMove", CarMoveState::LeftMove, 1.2, 1}};
    for (bool withLeft : {false, true}) {
        SCOPED_TRACE(withLeft);
        auto* car = makePlayer();
        Flame f = animFlame(car, withLeft);
        frames(1);
        // The two arrays differ in length and so in type; wrapping both in a span gives the
        // conditional operator one common type.
        for (const Step& s : withLeft ? std::span<const Step>(leftToo) : std::span<const Step>(plain)) {
            SCOPED_TRACE(s.name);
            setState(car, s.state);
            run(s.seconds);
            EXPECT_NEAR(alpha(f.skeleton), s.alpha, 0.03);
        }
        engine::destroyNow(&car->object());
    }
}

TEST_F(TailFlamesTest, TailFlameFadesShareOneTweenId) {
    auto* a = makePlayer("A");
    auto* b = makePlayer("B");
    Flame fa = animFlame(a);
    Flame fb = animFlame(b);
    frames(1);
    setState(a, CarMoveState::RightMove);
    run(0.4);
    setState(b, CarMoveState::RightMove);  // stops the fade of A as well
    // Read straight after B's event with no frame between, so it is the value A had when its fade
    // was stopped.
    const float stopped = alpha(fa.skeleton);
    run(1);
    EXPECT_NEAR(stopped, 0.4f, 0.03);
    // Unchanged over a whole second, in which a running fade would have reached 1.
    EXPECT_FLOAT_EQ(alpha(fa.skeleton), stopped);
    EXPECT_NEAR(alpha(fb.skeleton), 1, 1e-4);
}

TEST_F(TailFlamesTest, AnimTailFlameTipTrailsAndHoldsWhileReversing) {
    struct Case {
        const char* name;
        int arrayLength;
        float vx;
        bool tipMoves;
    };
    const Case cases[] = {{"forward", 3, 5, true},
                          {"reversing", 3, -5, false},
                          {"arrayLength 1", 1, 5, true},
                          {"arrayLength 0 is taken as 1", 0, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are counted per case below, so those of earlier cases must go first.
        h().clearLogs();
        auto* car = makePlayer();
        Flame f = animFlame(car);
        f.part->arrayLength = c.arrayLength;
        f.part->lerpSpeed2 = 1;
        f.part->lerpSpeed = 0.5f;
        setVx(car, c.vx);
        frames(1);
        EXPECT_EQ(f.outside->transform().parent(), nullptr);  // detached, world place kept
        EXPECT_NEAR(f.outside->transform().position().x, -2.5f, 1e-4);
        EXPECT_EQ(f.part->array.size(), static_cast<size_t>(std::max(c.arrayLength, 1)));
        const engine::Vec3 tipBefore = f.tip->transform().localPosition();
        // The car (and the inner point) move each frame; the outer point lags arrayLength frames.
        std::vector<float> inner;
        for (int i = 0; i < 4; ++i) {
            // The car is moved to the right in the reversing case too; there only the body's
            // velocity is negative, and that is what holds the tip.
            car->object().transform().translate({1, 0, 0});
            frames(1);
            inner.push_back(f.inside->transform().position().x);
        }
        // After four moves inner[3] is the current place, so a lag of 3 compares with inner[0] and
        // a lag of 1 with inner[2]. An arrayLength above 3 would need more than four moves, or the
        // index would run below zero.
        const int lag = std::max(c.arrayLength, 1);
        EXPECT_NEAR(f.outside->transform().position().x, inner[3 - lag], 1e-4);
        EXPECT_EQ(f.tip->transform().localPosition().x != tipBefore.x, c.tipMoves);
        EXPECT_EQ(warnings("arrayLength"), c.arrayLength <= 0 ? 1 : 0);
        engine::destroyNow(&car->object());
        frames(1);
        // The outer point no longer has the car as an ancestor, so destroying the car does not
        // remove it through the hierarchy; the part has to do that.
        EXPECT_EQ(engine::findByName("Outside"), nullptr);  // the detached point goes with its flame
    }
}

TEST_F(TailFlamesTest, CarAnimTailFlameFadeOnPlayerRivalAndTitleRival) {
    struct Step {
        const char* name;
        CarMoveState state;
        float setAlpha;  // -1: leave it
        double seconds;
        float alpha;
    };
    // The fade time follows the alpha found when the event comes, even one written from outside:
    // 0.3 minus 0.25 s leaves 0.05, and 0.3 plus 0.6 s gives 0.9.
    const Step player[] = {
        {"starts out", CarMoveState::Normal, -1, 0.1, 0},
        {"left does not light it", CarMoveState::LeftMove, -1, 1.2, 0},
        {"right lights it", CarMoveState::RightMove, -1, 1.05, 1},
        {"from 0.3 it goes out in 0.3 s", CarMoveState::Normal, 0.3f, 0.25, 0.05f},
        {"... and is out at 0.3 s", CarMoveState::Normal, -2, 0.1, 0},
        {"from 0.3 it lights in 0.7 s", CarMoveState::RightMove, 0.3f, 0.6, 0.9f},
    };
    auto* car = makePlayer();
    engine::SceneObject* o = child(&car->object(), "Flame");
    engine::SkeletonAnimation* skeleton = addSkeleton(o, {{"burn", 0.6f}});
    auto* fade = o->add<game::Car_AnimTailFlameFade>();
    fade->_carParent = car;
    fade->skeleton_TailFlame = skeleton;
    frames(1);
    for (const Step& s : player) {
        SCOPED_TRACE(s.name);
        if (s.setAlpha >= 0) skeleton->skeleton.color.a = s.setAlpha;
        // -2 raises no event at all, so the fade begun by the step before runs on: 0.25 s and 0.1
        // s together pass the 0.3 s it needs.
        if (s.setAlpha != -2) setState(car, s.state);
        run(s.seconds);
        EXPECT_NEAR(skeleton->skeleton.color.a, s.alpha, 0.03);
    }

    // A rival: half strength once it leaves the start; on the title its speed decides.
    for (bool title : {false, true}) {
        SCOPED_TRACE(title);
        auto* rival = makeRival();
        rival->isInTitle = title;
        setVx(rival, 2.5f);
        engine::SceneObject* ro = child(&rival->object(), "Flame");
        engine::SkeletonAnimation* rs = addSkeleton(ro, {{"burn", 0.6f}});
        // _carParent stays unset here, so the part has to find the rival by itself.
        ro->add<game::Car_AnimTailFlameFade>()->skeleton_TailFlame = rs;
        frames(1);
        rival->action_StartMove();
        // Slightly more than a second, so a fade at the player's rate would be over and 0.5 is a
        // level held, not one passed through.
        run(1.1);
        EXPECT_NEAR(rs->skeleton.color.a, 0.5f, 0.03);
        // At the first speed both rivals read 0.5, so only this change tells the title's rule from
        // the other.
        setVx(rival, 10);
        frames(2);
        EXPECT_NEAR(rs->skeleton.color.a, title ? 1.f : 0.5f, 0.03);
    }
}

TEST_F(TailFlamesTest, CarAnimTailFlameControlClosesByItsFraction) {
    engine::SceneObject* tip = engine::createObject("Tip");
    engine::SceneObject* out = engine::createObject("Out");
    out->transform().setPosition({4, -2, 0});
    auto* control = engine::createObject("Flame")->add<game::Car_AnimTailFlameControl>();
    control->kongzhi = tip;
    control->outSide = out;
    // Each frame covers half of what is left: x goes from 0 to 2 on the first, y from 0 to -1 and
    // then to -1.5 on the second.
    control->speed = 0.5f;
    frames(1);
    EXPECT_NEAR(tip->transform().position().x, 2, 1e-5);
    frames(1);
    EXPECT_NEAR(tip->transform().position().y, -1.5f, 1e-5);
    auto* loose = engine::createObject("Loose")->add<game::Car_AnimTailFlameControl>();
    frames(2);
    // One error over two frames: the missing reference is not reported again on each frame.
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "kongzhi is not set"), 1);
    (void)loose;
}

}  // namespace
