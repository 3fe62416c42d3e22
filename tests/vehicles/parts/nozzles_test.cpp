/*
 * Checks how the nozzle parts turn a car's coefficient_Speed into a position and a scale between
 * two markers, and what they do with no car or with a hidden flame. The fixture's stub cars keep
 * that coefficient as written, so a test sets it, steps a fixed number of frames and compares the
 * transform with values worked out by hand. The car must exist before the part is added, and the
 * part's fields must be filled before the first frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/nozzles/CarNozzle.h"
#include "vehicles/parts/nozzles/CarNozzle_Special.h"
#include "vehicles/parts/nozzles/CarNozzle_TailFrame.h"

namespace {

class NozzlesTest : public partstest::PartsTest {
   protected:
    // The nozzle starts at (1, 1, 0), the middle of its two position markers, so a coefficient of
    // 0.5 leaves the position unchanged and only the scale shows the blend.
    template <class Nozzle>
    Nozzle* nozzle(engine::SceneObject* root, float speedScale) {
        engine::SceneObject* o = child(root, "Nozzle", {1, 1, 0});
        // Made before the part is added, because the tail-frame test reads n->flame before any
        // frame has run.
        engine::SceneObject* flame = child(o, "Flame");
        (void)flame;
        auto* n = o->add<Nozzle>();
        n->changePos = true;
        n->changeScale = true;
        n->trans_Min = child(root, "NozzleMin", {0, -1, 0});
        n->trans_Max = child(root, "NozzleMax", {2, 3, 0});
        n->scale_Min = {0.5f, 0.5f, 1};
        n->scale_Max = {2, 3, 1};
        n->speed_Scale = speedScale;
        return n;
    }
    static void expectVec(const engine::Vec3& v, const engine::Vec3& e) {
        EXPECT_NEAR(v.x, e.x, 1e-4);
        EXPECT_NEAR(v.y, e.y, 1e-4);
        EXPECT_NEAR(v.z, e.z, 1e-4);
    }
};

TEST_F(NozzlesTest, CarNozzleBlendsPositionAndScaleBySpeed) {
    struct Case {
        const char* name;
        int car;  // 0 none, 1 player, 2 rival
        float c;
        float speedScale;
        engine::Vec3 pos1, scale1;  // after one frame (from (1, 1, 0) and scale 1)
    };
    // speed_Scale is the share of the remaining way covered in one frame. The rival's target scale
    // is half way from (0.5, 0.5) to (2, 3), which is (1.25, 1.75); half the way there from 1
    // gives (1.125, 1.375).
    const Case cases[] = {
        {"full speed, speed_Scale 1: there at once", 1, 1, 1, {2, 3, 0}, {2, 3, 1}},
        {"at rest, speed_Scale 1", 1, 0, 1, {0, -1, 0}, {0.5f, 0.5f, 1}},
        {"rival at half speed, half way", 2, 0.5f, 0.5f, {1, 1, 0}, {1.125f, 1.375f, 1}},
        {"no car: towards zero", 0, 1, 0.5f, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}},
    };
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
        auto* n = nozzle<game::CarNozzle>(root, c.speedScale);
        frames(1);
        expectVec(n->transform().localPosition(), c.pos1);
        expectVec(n->transform().localScale(), c.scale1);
        if (c.car == 0) {
            // Halving 60 more times leaves far less than the 1e-4 tolerance.
            frames(60);
            expectVec(n->transform().localPosition(), {0, 0, 0});
            expectVec(n->transform().localScale(), {0, 0, 0});
        }
        engine::destroyNow(root);
    }
}

TEST_F(NozzlesTest, TailFrameStaysSmallWhileItsFlameIsHidden) {
    auto* car = makePlayer();
    car->coefficient_Speed = 1;
    auto* n = nozzle<game::CarNozzle_TailFrame>(&car->object(), 0.5f);
    ASSERT_TRUE(n->flame);
    n->flame->setActive(false);
    // A blend would give 0.75 on the first frame, half way from 1 to scale_Min; 0.5 at once shows
    // that a hidden flame sets the scale directly.
    for (int i = 0; i < 3; ++i) {
        frames(1);
        expectVec(n->transform().localScale(), {0.5f, 0.5f, 1});
    }
    n->flame->setActive(true);
    frames(1);
    expectVec(n->transform().localScale(), {1.25f, 1.75f, 1});  // blends back towards scale_Max

    engine::SceneObject* bare = child(&car->object(), "Bare");
    auto* lone = bare->add<game::CarNozzle_TailFrame>();
    frames(2);
    // Two frames ran, so a single warning means it is not repeated per frame.
    EXPECT_EQ(warnings("no child"), 1);
    (void)lone;
}

TEST_F(NozzlesTest, CarNozzleSpecialMovesByDegreesPerFrame) {
    struct Case {
        const char* name;
        double dt;
        int frames;
        float phase;
    };
    // The step is 6 degrees per frame whatever the frame's length, so 15 frames give 90. After 60
    // frames the phase is kept at 360 and not turned to 0; the 61st reaches 366, which reads 6.
    const Case cases[] = {{"60 fps, a quarter", 1.0 / 60, 15, 90},
                          {"60 fps, one cycle in one second", 1.0 / 60, 60, 360},
                          {"30 fps, the same per frame", 1.0 / 30, 15, 90},
                          {"past the wrap", 1.0 / 60, 61, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rival = makeRival();
        engine::SceneObject* o = child(&rival->object(), "Special");
        auto* n = o->add<game::CarNozzle_Special>();  // the rival is found at creation
        n->trans_Nozzle = child(o, "Nozzle", {0.4f, 9, 0});
        n->trans_Min = child(o, "Min", {0.3f, 0, 0});
        n->trans_Max = child(o, "Max", {0.3f, 1, 0});
        // Equal limits keep the step at 6 for any coefficient between them.
        n->speed_Min = n->speed_Max = 6;
        rival->coefficient_Speed = 0.5f;
        frames(c.frames, c.dt);
        EXPECT_NEAR(n->timer_Cur, c.phase, 1e-3);
        const engine::Vec3 p = n->trans_Nozzle->transform().localPosition();
        EXPECT_NEAR(p.x, 0.3f, 1e-5);  // the base point is the min marker raised by the amplitude
        EXPECT_NEAR(p.y, 0.5f + 0.5f * std::sin(c.phase * 3.14159265f / 180), 1e-4);
        engine::destroyNow(&rival->object());
    }
}

}  // namespace
