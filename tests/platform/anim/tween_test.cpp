/*
 * Tests the tween calls, which create a running tween, configure it through chained setters and
 * hand back a light handle. Tweens are updated once a frame in the order they were made; each
 * reads its start value when its delay ends, then sets the value, reports the update and finally
 * the completion. They can be killed by handle, id or target, and they end with the object they
 * are bound to. Most tests count calls through a probe and step time by 0.25 s.
 */
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/base/math.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// A float the tweens drive, with counts of the calls they make.
struct Probe {
    float value = 0;
    int sets = 0, updates = 0, completes = 0;
    // The callbacks capture this, so a probe must outlive its tween. Sets and updates are counted
    // separately to tell a written value from a reported frame.
    Tween to(float end, float duration) {
        return Tween::to([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++sets;
                         },
                         end, duration)
            .onUpdate([this] { ++updates; })
            .onComplete([this] { ++completes; });
    }
};

TEST(Tween, EasesAndTheDefaultOutQuad) {
    struct Case {
        const char* name;
        bool useEase;
        Ease ease;
        bool useCurve;
        float mid, end;
    };
    // At half time the default gives 10 * 0.75 = 7.5, the OutQuad value. The bump curve returns to
    // 0, so that tween completes with the value back at its start instead of at 10.
    const Case cases[] = {
        {"default", false, Ease::Linear, false, 7.5f, 10},
        {"Linear", true, Ease::Linear, false, 5, 10},
        {"InCubic", true, Ease::InCubic, false, 1.25f, 10},
        {"OutBounce", true, Ease::OutBounce, false, 7.65625f, 10},
        {"bump", false, Ease::Linear, true, 10, 0},
    };
    for (const Case& c : cases) {
        animtest::Frames f;
        Probe p;
        Tween t = p.to(10, 1);
        if (c.useEase) t.ease(c.ease);
        if (c.useCurve) t.ease(Curve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
        f.run(2);
        EXPECT_NEAR(p.value, c.mid, 1e-4) << c.name;
        f.run(2);
        EXPECT_NEAR(p.value, c.end, 1e-4) << c.name;
        EXPECT_EQ(p.completes, 1) << c.name;
        EXPECT_FALSE(t.isActive()) << c.name;
    }
}

TEST(Tween, LoopsDelaysAndZeroDurations) {
    struct Case {
        const char* name;
        float duration, delay;
        int loops;
        LoopType type;
        int frames;  // of 0.25 s
        float value;
        int completes;
        bool active;
    };
    // Elapsed time less the delay gives the loop and the place in it: 7 frames with a 0.5 s delay
    // leave 1.25 s, so the second loop is at 0.25. Yoyo runs odd loops forwards and even ones
    // back, so an even count ends at 0. An endless tween of zero duration plays one loop a frame,
    // giving 1, 0, 1 over three frames.
    const Case cases[] = {
        {"delay holds the start", 1, 0.5f, 1, LoopType::Restart, 2, 0, 0, true},
        {"then plays", 1, 0.5f, 1, LoopType::Restart, 4, 0.5f, 0, true},
        {"restart from the start", 1, 0, 2, LoopType::Restart, 5, 0.25f, 0, true},
        {"two restarts complete once", 1, 0, 2, LoopType::Restart, 9, 1, 1, false},
        {"yoyo comes back", 1, 0, 3, LoopType::Yoyo, 5, 0.75f, 0, true},
        {"even yoyo ends at the start", 1, 0, 2, LoopType::Yoyo, 8, 0, 1, false},
        {"odd yoyo ends at the end", 1, 0, 3, LoopType::Yoyo, 12, 1, 1, false},
        {"the delay is not repeated", 1, 0.5f, 2, LoopType::Restart, 7, 0.25f, 0, true},
        {"endless never completes", 1, 0, -1, LoopType::Restart, 41, 0.25f, 0, true},
        {"zero duration", 0, 0, 1, LoopType::Restart, 1, 1, 1, false},
        {"zero duration, finite loops", 0, 0, 4, LoopType::Yoyo, 1, 0, 1, false},
        {"zero duration after a delay", 0, 0.5f, 1, LoopType::Restart, 2, 1, 1, false},
        {"endless zero duration, a loop a frame", 0, 0, -1, LoopType::Yoyo, 3, 1, 0, true},
    };
    for (const Case& c : cases) {
        animtest::Frames f;
        Probe p;
        Tween t = p.to(1, c.duration).ease(Ease::Linear).delay(c.delay).loops(c.loops, c.type);
        f.run(c.frames);
        EXPECT_NEAR(p.value, c.value, 1e-4) << c.name;
        EXPECT_EQ(p.completes, c.completes) << c.name;
        EXPECT_EQ(t.isActive(), c.active) << c.name;
        EXPECT_EQ(f.warnings("endless loop of zero duration"), c.duration == 0 && c.loops < 0 ? 1 : 0)
            << c.name;
        if (c.duration == 0 && c.loops > 0) {
            // All four zero-length loops are settled in one step, so only the final value is
            // reported.
            EXPECT_EQ(p.updates, 1) << c.name;
        }
    }
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    animtest::Frames f;
    Probe p;
    p.to(10, 1).ease(Ease::Linear).delay(0.5f);
    f.run(1);
    p.value = 6;  // changed while the tween waits
    // The delay ends at 0.5 s, where the start is read as 6. Half of the duration has then passed
    // at 1 s: 6 + 4 * 0.5 = 8.
    f.run(3);
    EXPECT_NEAR(p.value, 8, 1e-4);  // half-way from 6
}

TEST(Tween, KillsAndTheirCallbacks) {
    animtest::Frames f;
    SceneObject* a = createObject("FlameA");
    SceneObject* b = createObject("FlameB");
    Probe pa, pb, pc, pd;
    // Ids and targets overlap on purpose: the id is shared across two objects, and each object has
    // two tweens, so the kill counts show which key was matched.
    pa.to(1, 1).id("TailFlame").target(a);
    pb.to(1, 1).id("TailFlame").target(b);
    pc.to(1, 1).id("Other").target(b);
    Tween d = pd.to(4, 1).ease(Ease::Linear).target(a);
    f.run(1);

    EXPECT_EQ(Tween::killById("TailFlame"), 2);
    EXPECT_EQ(pa.completes + pb.completes, 0);
    EXPECT_EQ(Tween::killByTarget(a), 1);  // d; a's flame fade is already gone
    EXPECT_FALSE(d.isActive());
    float held = pd.value;
    f.run(2);
    EXPECT_EQ(pd.value, held);
    // One frame before the kills and two after: the tween sharing target b but not the id keeps
    // running.
    EXPECT_EQ(pc.updates, 3);

    Probe pe, pf;
    Tween e = pe.to(3, 1);
    Tween g = pf.to(5, 1);
    // Killed before any frame has run. Passing true jumps to the end value and completes; passing
    // false leaves the value untouched and stays silent.
    e.kill(true);
    g.kill(false);
    g.kill(true);  // killed already: nothing
    EXPECT_EQ(pe.value, 3);
    EXPECT_EQ(pe.completes, 1);
    EXPECT_EQ(pf.value, 0);
    EXPECT_EQ(pf.completes, 0);

    Probe pg;
    pg.to(2, 1);
    EXPECT_EQ(Tween::killAll(), 2);  // pc and pg
    EXPECT_EQ(pc.completes + pg.completes, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST(Tween, ScaledTweensStandStillAtTimeScaleZero) {
    animtest::Frames f;
    Probe scaled, real;
    // Both tweens are alike except for unscaled, so the difference after 0.5 s comes from the
    // clock they follow.
    scaled.to(1, 1).ease(Ease::Linear);
    real.to(1, 1).ease(Ease::Linear).unscaled();
    Time::setTimeScale(0);
    f.run(2);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_NEAR(real.value, 0.5f, 1e-4);
}

TEST(Tween, RelativeHopEndsAtTheStartHeight) {
    animtest::Frames f;
    SceneObject* o = createObject("Button");
    o->transform().setLocalPosition({0, 2, 0});
    float top = 0;
    // Relative means the end is added to the start: 2 + 0.5 = 2.5. The second tween is made inside
    // the completion callback, after the final value was set, so it starts from 2.5 and its -0.5
    // leads back to 2.
    Tween::localPositionY(o, 0.5f, 0.5f).relative().ease(Ease::OutQuad).onComplete([&] {
        top = o->transform().localPosition().y;
        Tween::localPositionY(o, -0.5f, 0.5f).relative().ease(Ease::InCubic);
    });
    // The two hops need 1 s, or four frames; the two spare frames show that the value stays put
    // after landing.
    f.run(6);
    EXPECT_NEAR(top, 2.5f, 1e-5);
    EXPECT_NEAR(o->transform().localPosition().y, 2, 1e-5);
}

TEST(Tween, UpdateOrderKillsAndCreationDuringThePass) {
    animtest::Frames f;
    std::vector<std::string> order;
    // Declared before the first tween because that tween's callback captures it, and assigned only
    // once the tween exists.
    Tween second;
    Probe late;
    Tween::to([] { return 0.f; }, [&](float) { order.push_back("first"); }, 1, 10).onUpdate([&] {
        // The setter runs before onUpdate, so the size is 1 just after the first entry of the
        // first frame, and the kill and the creation happen once. The second tween is skipped in
        // that same pass, while the third still gets its turn.
        if (order.size() == 1) {
            second.kill();
            late.to(1, 0);  // made in the pass: first updates next frame
        }
    });
    second = Tween::to([] { return 0.f; }, [&](float) { order.push_back("second"); }, 1, 10);
    Tween::to([] { return 0.f; }, [&](float) { order.push_back("third"); }, 1, 10);
    f.run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(late.sets, 0);
    f.run(1);
    EXPECT_EQ(late.value, 1);
}

TEST(Tween, DestroyedTargetsAreNeverTouched) {
    animtest::Frames f;
    SceneObject* bubble = createObject("Bubble");
    int completes = 0;
    Tween scale = Tween::localScale(bubble, {2, 2, 2}, 1).onComplete([&] { ++completes; });
    animtest::Tinted* sprite = bubble->add<animtest::Tinted>();
    Tween fade = Tween::alpha(sprite, 0, 1);
    Probe p;
    // This probe has no link to the object except target(), so it shows that an explicit target
    // alone ends a tween. The other two are bound through the object and through one of its
    // components.
    p.to(1, 1).target(bubble);
    f.run(1);
    destroy(bubble);
    f.run(1);  // destroyed at the end of that frame
    int updates = p.updates;
    // Four more frames would carry the tweens past their 1 s end, so zero completions shows they
    // were dropped and not finished.
    f.run(4);
    EXPECT_FALSE(scale.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(p.updates, updates);
    EXPECT_EQ(completes + p.completes, 0);
    scale.kill(true);  // a dead handle does nothing
}

TEST(Tween, EmptyInputsAreRefused) {
    animtest::Frames f;
    Probe p;
    EXPECT_FALSE(Tween::to(
                     std::function<float()>(), [](float) {}, 1, 1)
                     .isActive());
    EXPECT_FALSE(Tween::localScale(nullptr, {1, 1, 1}, 1).isActive());
    EXPECT_FALSE(Tween::alpha(nullptr, 0, 1).isActive());
    // The tween was valid until target(nullptr) refused it. This is the last of four refusals,
    // after an empty getter, a null object and a null component; each logs one error and leaves
    // nothing active.
    EXPECT_FALSE(p.to(1, 1).target(nullptr).isActive());
    EXPECT_EQ(f.errors("Tween refused"), 4);
    EXPECT_EQ(Tween::activeCount(), 0);
    p.to(1, std::numeric_limits<float>::quiet_NaN());  // played as a zero-duration tween
    EXPECT_EQ(f.warnings("not a valid time"), 1);
    f.run(1);
    EXPECT_EQ(p.value, 1);
}

TEST(Tween, ConvenienceFormsDriveTheirProperty) {
    animtest::Frames f;
    SceneObject* parent = createObject("Row");
    // The parent stands at x = 10, so the item's world x starts at 10 and is 12 half-way to 14.
    // Driving the local x by mistake would give another number.
    parent->transform().setPosition({10, 0, 0});
    SceneObject* o = createObject("Item", parent);
    // From 350 to 10 the short way is 20 degrees through 0, so half-way is 0; the long way would
    // be at 180.
    o->transform().setLocalEuler({0, 0, 350});
    auto* sprite = o->add<animtest::Tinted>();
    Tween::positionX(o, 14, 1).ease(Ease::Linear);
    Tween::localScaleX(o, 3, 1).ease(Ease::Linear);
    Tween::localRotationZ(o, 10, 1).ease(Ease::Linear);  // the short way, through 0
    Tween::color(sprite, Color{0, 0, 0, 1}, 1).ease(Ease::Linear);
    auto* music = o->add<AudioSource>();
    Tween::volume(music, 0, 1).ease(Ease::Linear);
    f.run(2);
    EXPECT_NEAR(music->volume(), 0.5f, 1e-4);
    EXPECT_NEAR(o->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(o->transform().localScale().x, 2, 1e-4);
    // Comparing by angle difference accepts a reading just below 360 as well as one just above 0.
    EXPECT_NEAR(math::angleDiff(o->transform().localEuler().z, 0), 0, 1e-3);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
}

}  // namespace
