/*
 * Drives the moving car parts frame by frame under a player, a rival or a plain prop and compares
 * heights, scales, colours and phases with numbers worked out by hand. Several tests first set the
 * minimum and maximum speed to 0, which freezes the phase, so that a phase written by the test
 * gives one exact pose. Some then raise the speeds to check how the part follows the car's
 * coefficient_Speed. Tests that need a new car or prop for each table row destroy it at the end of
 * the row, so it cannot affect the next one.
 */
#include "vehicles/parts/bobbing/Bobbing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/bobbing/CarZebra_Light.h"
#include "vehicles/parts/bobbing/Car_Fan.h"
#include "vehicles/parts/bobbing/Car_TrailRenderer.h"
#include "vehicles/parts/bobbing/Legend3.h"
#include "vehicles/parts/bobbing/Monster1.h"
#include "vehicles/parts/bobbing/Monster3.h"
#include "vehicles/parts/bobbing/Monster6.h"
#include "vehicles/parts/bobbing/Monster9.h"

namespace {

// Seconds per frame that the expected steps assume, so it has to agree with the frame length used
// by frames(). A part at 300 degrees a second turns 6 degrees in one frame.
constexpr float kDt = 0.02f;

class BobbingTest : public partstest::PartsTest {
   protected:
    // Min and max markers at heights lo and hi below a parent.
    std::pair<engine::SceneObject*, engine::SceneObject*> markers(engine::SceneObject* parent, float lo,
                                                                  float hi, const std::string& suffix = "") {
        return {child(parent, "Min" + suffix, {0, lo, 0}), child(parent, "Max" + suffix, {0, hi, 0})};
    }
    // The phase step per frame after n frames at a constant target speed, smoothed by 5 % a frame.
    static float smoothedStep(float target, int n) { return kDt * target * (1 - std::pow(0.95f, n)); }
};

TEST_F(BobbingTest, PhasesWrapAbove360AndMonster9At360) {
    struct Case {
        float phase, step;
        bool atExactly;
        float result;
    };
    // A sum above 360 loses 360, so 355 + 6 gives 1. The flag decides the sum of exactly 360: 354
    // + 6 stays 360 without it and becomes 0 with it. There is no wrap at the lower end, as -20 -
    // 5 stays -25.
    const Case cases[] = {{354, 6, false, 360}, {354, 6, true, 0},   {355, 6, false, 1},
                          {355, 6, true, 1},    {359, 0, true, 359}, {-20, -5, false, -25}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::bobbing::advance(c.phase, c.step, c.atExactly), c.result)
            << c.phase << " " << c.step;
}

TEST_F(BobbingTest, Monster1ScrewsLampsAndLampRow) {
    auto* car = makePlayer();
    engine::SceneObject* o = child(&car->object(), "Monster1");
    auto* m = o->add<game::Monster1>();
    m->carParent = car;
    auto [min1, max1] = markers(o, 0, 1, "1");
    auto [min2, max2] = markers(o, 2, 2, "2");  // one height: amplitude 0
    m->trans_Min_Screw1 = min1;
    m->trans_Max_Screw1 = max1;
    m->trans_Min_Screw2 = min2;
    m->trans_Max_Screw2 = max2;
    // Height 7 lies outside the marker range 0 to 1, so the height check passes only if the
    // component moved the screw.
    m->trans_screw1 = child(o, "Screw1", {0.3f, 7, 0.1f});
    m->trans_screw2 = child(o, "Screw2", {-0.3f, 7, 0});
    m->trans_light1 = child(o, "Lamp1");
    m->trans_light2 = child(o, "Lamp2");
    m->sprite_light1 = m->trans_light1->add<engine::SpriteRenderer>();
    m->sprite_light2 = m->trans_light2->add<engine::SpriteRenderer>();
    m->timer_screw1 = 90;
    // With both ends at 0 the speed is 0 for any coefficient, so each phase set by the test is
    // still there after the frame.
    m->speed_Min = m->speed_Max = 0;
    m->lightInterval = 0.5f;
    std::vector<engine::Ref<engine::SceneObject>> open, close;
    for (int i = 0; i < 3; ++i) {
        open.push_back(child(o, "Open" + std::to_string(i)));
        close.push_back(child(o, "Close" + std::to_string(i)));
        // The row starts with open lamp 0 and close lamps 1 and 2 on, which reads 100011 in the
        // check at the end of this test. None of the accepted rows equals it, so the row must have
        // stepped at least once.
        open.back()->setActive(i == 0);
        close.back()->setActive(i != 0);
    }
    m->lights_open = open;
    m->lights_close = close;
    frames(1);
    const engine::Vec3 p = m->trans_screw1->transform().localPosition();
    EXPECT_NEAR(p.x, 0.3f, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);  // the middle 0.5 plus the amplitude at 90°
    EXPECT_NEAR(p.z, 0.1f, 1e-6);

    struct Case {
        float phase;
        float lamp;  // scale and alpha
    };
    // The lamp value is 0.3 + 0.7 times the screw's place between its markers. At 90 degrees the
    // place is 1 and the lamp 1, at 270 it is 0 and the lamp 0.3, at 0 or 360 it is 0.5 and the
    // lamp 0.65.
    const Case cases[] = {{90, 1}, {270, 0.3f}, {0, 0.65f}, {360, 0.65f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        m->timer_screw1 = c.phase;
        frames(1);
        EXPECT_FLOAT_EQ(m->timer_screw1, c.phase);  // exactly 360 does not wrap
        EXPECT_NEAR(m->trans_light1->transform().localScale().x, c.lamp, 1e-5);
        EXPECT_EQ(m->trans_light1->transform().localScale().z, 1);
        EXPECT_NEAR(m->sprite_light1->color.a, c.lamp, 1e-5);
        EXPECT_NEAR(m->sprite_light1->color.b, 0.22f, 1e-6);
        EXPECT_NEAR(m->trans_light2->transform().localScale().x, 0.65f, 1e-5);  // amplitude 0: ratio 0.5
    }
    // Equal heights leave no range to divide by; the answer is the middle, which keeps NaN out of
    // the lamp's scale and alpha.
    EXPECT_FLOAT_EQ(game::Monster1::LampRatio(0, 0), 0.5f);

    // Speed: Lerp(min, max, c), smoothed by 5 % a frame.
    m->speed_Min = 60;
    m->speed_Max = 300;
    for (float c : {0.f, 1.f}) {
        SCOPED_TRACE(c);
        car->coefficient_Speed = c;
        frames(200);
        const float before = m->timer_screw2;
        frames(1);
        // The phase may wrap during the measured frame. Going from 358 to 4 gives -354, and adding
        // 360 before fmod brings back the true step of 6; without a wrap, 6 + 360 reduces to 6 as
        // well.
        EXPECT_NEAR(std::fmod(m->timer_screw2 - before + 360, 360.f), kDt * (c == 0 ? 60 : 300), 0.05f);
    }

    // The lamp row steps every lightInterval.
    run(0.5);
    std::string row;
    for (auto& l : open) row += l->isActiveSelf() ? '1' : '0';
    for (auto& l : close) row += l->isActiveSelf() ? '1' : '0';
    // Open lamps come first, then close lamps: in 010001 open lamp 1 and close lamp 2 are lit.
    // Each accepted row pairs an open lamp with the close lamp after it, going round from 2 to 0.
    // Which row shows depends on how many steps the earlier frames made.
    EXPECT_TRUE(row == "010001" || row == "001100" || row == "100010") << row;
    EXPECT_EQ(errors(), 0);
}

TEST_F(BobbingTest, Monster1GuardsShortListsAndMissingScrews) {
    struct Case {
        const char* name;
        int open, close;
        bool screws;
        int warnings, errors;
    };
    // Each row breaks one thing. In a run of 1 s the component updates about fifty times and the
    // lamp row is due about ten times, so a count of 1 also shows that the message is not
    // repeated.
    const Case cases[] = {{"two lamps", 2, 3, true, 1, 0}, {"no screws", 3, 3, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        auto* car = makePlayer();
        engine::SceneObject* o = child(&car->object(), "Monster1");
        auto* m = o->add<game::Monster1>();
        auto [min, max] = markers(o, 0, 1);
        m->trans_Min_Screw1 = m->trans_Min_Screw2 = min;
        m->trans_Max_Screw1 = m->trans_Max_Screw2 = max;
        if (c.screws) {
            m->trans_screw1 = child(o, "S1");
            m->trans_screw2 = child(o, "S2");
        }
        m->trans_light1 = m->trans_light2 = child(o, "Lamp");
        m->sprite_light1 = m->sprite_light2 = m->trans_light1->add<engine::SpriteRenderer>();
        for (int i = 0; i < c.open; ++i) m->lights_open.push_back(child(o, "Open"));
        for (int i = 0; i < c.close; ++i) m->lights_close.push_back(child(o, "Close"));
        m->lightInterval = 0.1f;
        run(1);
        EXPECT_EQ(warnings("three lamps"), c.warnings);
        EXPECT_EQ(errors(), c.errors);
        if (c.screws) {
            EXPECT_TRUE(m->lights_close[2]->isActiveSelf());  // index 2 is beyond lights_open: untouched
        }
        engine::destroyNow(&car->object());
    }
}

TEST_F(BobbingTest, Monster3And6RowsBobWithTheirPhases) {
    struct Case {
        const char* name;
        bool monster3;
        bool withTrail;
        std::vector<float> timers;
        int warnings;
    };
    const Case cases[] = {{"Monster3", true, true, {0, 90, 270}, 0},
                          {"Monster3 without a trail", true, false, {0, 90, 270}, 0},
                          {"Monster6", false, false, {0, 90, 270}, 0},
                          {"Monster6 with fewer timers", false, false, {0, 90}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        auto* car = makePlayer();
        engine::SceneObject* o = child(&car->object(), "Row");
        auto [min, max] = markers(o, 0, 2);
        std::vector<engine::Ref<engine::SceneObject>> lights;
        // The lights start at height 9, outside the range 0 to 2. Their differing x and the z of
        // 0.5 show that only the height is rewritten.
        for (int i = 0; i < 3; ++i)
            lights.push_back(child(o, "Light" + std::to_string(i), {float(i), 9, 0.5f}));
        // Points at the component's own list, not at the table's copy, so the size check below
        // sees whether the component padded it. It is valid until the car is destroyed at the end
        // of the row.
        std::vector<float>* timers = nullptr;
        if (c.monster3) {
            auto* m = o->add<game::Monster3>();
            m->trans_Min = min;
            m->trans_Max = max;
            m->lights = lights;
            m->timers = c.timers;
            m->speed_Min = m->speed_Max = 0;
            if (c.withTrail) m->trail = child(o, "Trail")->add<engine::TrailRenderer>();
            timers = &m->timers;
        } else {
            auto* m = o->add<game::Monster6>();
            m->trans_Min = min;
            m->trans_Max = max;
            m->lights = lights;
            m->timers = c.timers;
            m->speed_Min = m->speed_Max = 0;
            timers = &m->timers;
        }
        frames(2);
        const float expected[] = {1, 2, 0};  // middle 1, amplitude 1
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const engine::Vec3 p = lights[i]->transform().localPosition();
            EXPECT_NEAR(p.x, float(i), 1e-6);
            EXPECT_NEAR(p.z, 0.5f, 1e-6);
            EXPECT_NEAR(p.y, i < c.timers.size() ? expected[i] : 1.f, 1e-5);  // no phase: the base point
        }
        EXPECT_EQ(timers->size(), c.timers.size());
        EXPECT_EQ(warnings("fewer timers"), c.warnings);
        engine::destroyNow(&car->object());
    }
}

TEST_F(BobbingTest, SpeedTrailsGrowOnlyAboveFive) {
    struct Case {
        const char* name;
        int car;  // 0 none, 1 player, 2 player without a body, 3 rival
        float vx;
        float width;  // after settling; maxWidth 2, maxTime 0.4
    };
    // The speed has to exceed 5 in either direction: 5 is too slow, 5.1 and -6 are enough.
    // Otherwise, or with no body or car to read a speed from, the trail shrinks to nothing. The
    // 0.5 in the last row is the starting width used as a mark: both width checks read it as
    // shrinking, with the same numbers as for 0.
    const Case cases[] = {{"at exactly 5", 1, 5, 0},    {"just above 5", 1, 5.1f, 2},
                          {"backwards fast", 1, -6, 2}, {"rival fast", 3, 8, 2},
                          {"no body", 2, 8, 0},         {"no car", 0, 8, 0.5f}};
    for (bool monster : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(monster ? "Monster3 " : "Car_TrailRenderer ") + c.name);
            engine::SceneObject* root = nullptr;
            if (c.car == 3) {
                auto* rival = makeRival();
                setVx(rival, c.vx);
                root = &rival->object();
            } else if (c.car != 0) {
                auto* car = makePlayer();
                setVx(car, c.vx);
                if (c.car == 2) car->CarBody = nullptr;
                root = &car->object();
            } else {
                root = engine::createObject("Prop");
            }
            engine::SceneObject* o = child(root, "Trail");
            auto* trail = o->add<engine::TrailRenderer>();
            trail->widthMultiplier = 0.5f;
            trail->time = 0.1f;
            if (monster) {
                auto* m = o->add<game::Monster3>();
                // The rival is left unassigned and its trail must still grow, so the component has
                // to find a rival by itself.
                if (c.car == 1 || c.car == 2) m->carParent = root->get<game::CarParent>();
                auto [min, max] = markers(o, 0, 1);
                m->trans_Min = min;
                m->trans_Max = max;
                m->trail = trail;
                m->maxWidth = 2;
                m->maxTime = 0.4f;
                m->lerpSpeed_Width = m->lerpSpeed_Time = 0.2f;
            } else {
                auto* m = o->add<game::Car_TrailRenderer>();
                if (c.car == 1 || c.car == 2) m->carParent = root->get<game::CarParent>();
                m->trail = trail;
                m->maxWidth = 2;
                m->maxTime = 0.4f;
                m->lerpSpeed_Width = m->lerpSpeed_Time = 0.2f;
            }
            frames(1);
            // One frame covers 0.2 of the way to the target: from 0.5 towards 2 gives 0.5 + 1.5 *
            // 0.2 = 0.8, towards 0 gives 0.4.
            EXPECT_NEAR(trail->widthMultiplier, c.width == 0.5f ? 0.4f : 0.5f + (c.width - 0.5f) * 0.2f,
                        1e-5);
            frames(60);
            EXPECT_NEAR(trail->widthMultiplier, c.width == 0.5f ? 0 : c.width, 1e-3);
            EXPECT_NEAR(trail->time, c.width == 2 ? 0.4f : 0, 1e-3);
            engine::destroyNow(root);
        }
}

TEST_F(BobbingTest, Monster9TombstonesWrapAt360AndSpritesFade) {
    auto* rival = makeRival();
    engine::SceneObject* o = child(&rival->object(), "Monster9");
    auto* m = o->add<game::Monster9>();
    engine::SceneObject* stones[3];
    for (int i = 0; i < 3; ++i) stones[i] = child(o, "Stone" + std::to_string(i), {0, 5, 0});
    m->trans_tombstone1 = stones[0];
    m->trans_tombstone2 = stones[1];
    m->trans_tombstone3 = stones[2];
    // The minimum and maximum markers differ in x and z, so the checks show that a stone takes
    // both from its minimum marker and only its height moves between the two.
    engine::SceneObject* mins[3] = {child(o, "Min1", {1, 0, 2}), child(o, "Min2", {2, 1, 0}),
                                    child(o, "Min3", {3, 0, 0})};
    m->trans_Min1 = mins[0];
    m->trans_Min2 = mins[1];
    m->trans_Min3 = mins[2];
    m->trans_Max1 = child(o, "Max1", {9, 2, 9});
    m->trans_Max2 = child(o, "Max2", {9, 2, 9});
    m->trans_Max3 = child(o, "Max3", {9, 0, 9});
    m->timer1 = 90;
    m->timer2 = 360;
    m->timer3 = 359;
    m->speed_Min = m->speed_Max = 0;
    auto* sprite = child(o, "Glow")->add<engine::SpriteRenderer>();
    m->sprites = {sprite};
    frames(1);
    EXPECT_FLOAT_EQ(m->timer2, 0);  // exactly 360 wraps
    EXPECT_FLOAT_EQ(m->timer3, 359);
    // Stone 1 at 90 degrees reaches its top, 1 + 1 = 2. Stone 2 at phase 0 is halfway between 1
    // and 2. Stone 3 has both markers at height 0 and stays there whatever its phase.
    const engine::Vec3 expected[3] = {{1, 2, 2}, {2, 1.5f, 0}, {3, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 p = stones[i]->transform().localPosition();
        EXPECT_NEAR(p.x, expected[i].x, 1e-5);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3);
        EXPECT_NEAR(p.z, expected[i].z, 1e-5);
    }
    // The alpha is near 0 after half a second and back near 1 after a whole one. The tolerance
    // covers the single frame that ran before.
    run(0.5);
    EXPECT_NEAR(sprite->color.a, 0, 0.05);
    run(0.5);
    EXPECT_NEAR(sprite->color.a, 1, 0.05);
    // The rival's speed drives it.
    m->speed_Min = 60;
    m->speed_Max = 300;
    rival->coefficient_Speed = 1;
    const float before = m->timer1;
    frames(1);
    // The smoothed speed was held at 0 until now, so one frame brings it to 5 % of 300, or 15
    // degrees a second, and the phase moves 0.02 * 15 = 0.3 degrees.
    EXPECT_NEAR(m->timer1 - before, smoothedStep(300, 1), 1e-4);
}

TEST_F(BobbingTest, Legend3ClawsAndLampFollowTheSpeed) {
    struct Case {
        const char* name;
        int car;  // 0 none, 1 player, 2 rival
        float c;
        float claw;
        engine::Vec3 lamp;
    };
    // The claws drop by 0.85 times the coefficient, -0.425 at 0.5. The lamp's scale in x and y is
    // 1 plus the coefficient, 1.5 at 0.5, while z goes to 1. Without a car the lamp's target is 0
    // on every axis, not the resting 1.
    const Case cases[] = {{"full speed", 1, 1, -0.85f, {2, 2, 1}},
                          {"at rest", 1, 0, 0, {1, 1, 1}},
                          {"rival half speed", 2, 0.5f, -0.425f, {1.5f, 1.5f, 1}},
                          {"no car: the lamp stays at nothing", 0, 0, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        engine::SceneObject* root = nullptr;
        if (c.car == 1) {
            auto* car = makePlayer();
            car->coefficient_Speed = c.c;
            root = &car->object();
        } else if (c.car == 2) {
            auto* rival = makeRival();
            rival->coefficient_Speed = c.c;
            root = &rival->object();
        } else {
            root = engine::createObject("Prop");
        }
        engine::SceneObject* o = child(root, "Legend3");
        auto* m = o->add<game::Legend3>();
        if (c.car == 1) m->_carParent = root->get<game::CarParent>();
        m->trans_light = child(o, "Lamp");
        m->claw1 = child(o, "Claw1", {5, 5, 5});
        m->claw2 = child(o, "Claw2", {5, 5, 5});
        std::vector<engine::Ref<engine::SpriteRenderer>> sprites{
            child(o, "L0")->add<engine::SpriteRenderer>(), child(o, "L1")->add<engine::SpriteRenderer>()};
        m->lights1 = sprites;
        engine::SceneObject* flipped = child(o, "Flipped");
        m->lights2 = {flipped};
        engine::SkeletonAnimation* skeleton = addSkeleton(o, {{"idle", 1}});
        m->skeleton = skeleton;
        frames(1);
        // The animation is started 0.25 s in. The tolerance of 0.03 leaves room for the frame of
        // 0.02 s that may already have played.
        EXPECT_NEAR(skeleton->state()->getCurrent(0).trackTime(), 0.25f, 0.03);
        EXPECT_NEAR(m->trans_light->transform().localScale().x, 0.05f * c.lamp.x, 1e-5);  // from zero
        EXPECT_FALSE(flipped->isActiveSelf());
        run(0.3);
        EXPECT_LT(sprites[0]->color.a, 0.5f);
        EXPECT_FLOAT_EQ(sprites[1]->color.a, 1);  // the second one waits 0.5 s
        run(0.3);
        EXPECT_TRUE(flipped->isActiveSelf());
        run(3);
        const engine::Vec3 claw = m->claw1->transform().localPosition();
        EXPECT_NEAR(claw.y, c.claw, 1e-3);
        EXPECT_EQ(claw.x, 0);
        EXPECT_NEAR(m->claw2->transform().localPosition().y, c.claw, 1e-3);
        const engine::Vec3 lamp = m->trans_light->transform().localScale();
        EXPECT_NEAR(lamp.x, c.lamp.x, 1e-3);
        EXPECT_NEAR(lamp.y, c.lamp.y, 1e-3);
        EXPECT_NEAR(lamp.z, c.lamp.z, 1e-3);
        EXPECT_EQ(errors(), 0);
        engine::destroyNow(root);
    }
    // No animation on track 0: the start time is skipped with one line.
    h().clearLogs();
    engine::SceneObject* o = engine::createObject("Bare");
    auto* m = o->add<game::Legend3>();
    m->skeleton = addSkeleton(o, {});
    frames(2);
    EXPECT_EQ(warnings("no animation on track 0"), 1);
}

TEST_F(BobbingTest, CarZebraLightTravelAndGlow) {
    auto* car = makePlayer();
    engine::SceneObject* o = child(&car->object(), "Zebra");
    auto* z = o->add<game::CarZebra_Light>();
    z->carParent = car;
    engine::SceneObject* part = child(o, "Stripe", {3, 3, 3});
    auto* sprite = child(o, "Glow")->add<engine::SpriteRenderer>();
    engine::SceneObject* lamp = child(o, "Lamp");
    z->transArray = {part};
    z->lightArray = {sprite};
    z->transLightArray = {lamp};
    z->initialPos_Y = 0.5f;
    z->moveHeight = 0.2f;
    z->timer = 90;
    z->moveSpeed_Min = z->moveSpeed_Max = 0;
    z->lerpSpeed = 0.05f;
    // The sine of 90 radians is about 0.894, which puts the stripe near 0.679. A frame with the
    // same timer gives 0.7, since the update reads it as degrees.
    z->onStart();  // the set-up alone takes sin(90) as radians
    EXPECT_NEAR(part->transform().localPosition().y, 0.5f + std::sin(90.f) * 0.2f, 1e-5);
    EXPECT_EQ(part->transform().localPosition().x, 0);

    struct Case {
        float phase;
        float y, glow;
    };
    // The height is 0.5 + 0.2 times the sine of the phase in degrees, and the glow is its place
    // within 0.3 to 0.7: 180 gives height 0.5 and so half glow. A phase of exactly 360 is kept, as
    // in Monster1.
    const Case cases[] = {{90, 0.7f, 1}, {270, 0.3f, 0}, {180, 0.5f, 0.5f}, {360, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        z->timer = c.phase;
        frames(1);
        EXPECT_FLOAT_EQ(z->timer, c.phase);
        EXPECT_NEAR(part->transform().localPosition().y, c.y, 1e-5);
        EXPECT_NEAR(sprite->color.a, c.glow, 1e-5);
        EXPECT_FLOAT_EQ(sprite->color.r, 1);
        EXPECT_NEAR(lamp->transform().localScale().x, c.glow, 1e-5);
        EXPECT_EQ(lamp->transform().localScale().z, 1);
    }
    EXPECT_FLOAT_EQ(game::CarZebra_Light::Glow(0.3f, 0), 0.5f);

    z->moveSpeed_Min = 60;
    z->moveSpeed_Max = 300;
    for (float c : {0.f, 1.f}) {
        SCOPED_TRACE(c);
        car->coefficient_Speed = c;
        const float from = z->moveSpeed;
        frames(1);
        const float target = c == 0 ? 60 : 300;
        // The smoothed speed is a readable field here. On the second pass it starts near 60 and
        // one frame takes it to 60 + 240 * 0.05 = 72.
        EXPECT_NEAR(z->moveSpeed, from + (target - from) * 0.05f, 1e-3);
        frames(300);
        EXPECT_NEAR(z->moveSpeed, target, 0.1f);
    }
}

TEST_F(BobbingTest, CarFanTurnsAndWrapsBothWays) {
    struct Case {
        const char* name;
        int car;  // 0 none, 1 player, 2 rival
        float c;
        int frames;
        float angle;
    };
    // The speed runs from -720 to 720 without smoothing: 14.4 degrees a frame at either end and 0
    // halfway. Thirty frames make 432, which wraps to 72, or to -72 backwards. A NaN read as
    // coefficient 0 would give -144 after ten frames; the expected 0 shows that the fan stands
    // still.
    const Case cases[] = {{"at rest turns backwards, wrapping at -360", 1, 0, 30, -72},
                          {"full speed wraps at 360", 1, 1, 30, 72},
                          {"rival half speed", 2, 0.5f, 10, 0},
                          {"no car stands", 0, 1, 10, 0},
                          {"a NaN coefficient is ignored", 1, std::nanf(""), 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = nullptr;
        if (c.car == 1) {
            auto* car = makePlayer();
            car->coefficient_Speed = c.c;
            root = &car->object();
        } else if (c.car == 2) {
            auto* rival = makeRival();
            rival->coefficient_Speed = c.c;
            root = &rival->object();
        } else {
            root = engine::createObject("Prop");
        }
        engine::SceneObject* o = child(root, "Fan");
        engine::SceneObject* blades = child(o, "Blades");
        auto* fan = o->add<game::Car_Fan>();  // finds its car at creation
        fan->trans_Target = blades;
        fan->speed_Min = -720;
        fan->speed_Max = 720;
        frames(c.frames);
        EXPECT_NEAR(fan->Angle(), c.angle, 1e-3);
        const float z = blades->transform().localEuler().z;
        // The engine may report the same turn as 288 instead of -72. The remainder of 288 + 72 =
        // 360 by 360 is 0, so both pass.
        EXPECT_NEAR(std::remainder(z - c.angle, 360.f), 0, 1e-2);
        engine::destroyNow(root);
    }
}

}  // namespace
