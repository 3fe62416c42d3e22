/*
 * Plays whole levels with the real car templates and checks that the cars finish, float, sink
 * without a floater and break a floating box. Each test loads its level first, because the lake,
 * the player and the rival cars are looked up in the loaded scene. Between drive() and coast() the
 * tests advance frames one at a time and watch the state, so a loop can stop as soon as its
 * condition holds. Most measurements compare a car with the lake's resting surface or with the
 * lake's own list of bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/physics/body2d.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/props/Breakables.h"
#include "race/water/FloatingObject.h"
#include "race/water/Water.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racetest {
namespace {

// The water levels, driven by a finger held right of the car.
class WaterLevelTest : public PropsWorld {
   protected:
    void SetUp() override {
        PropsWorld::SetUp();
        // A fatal failure in this helper only returns from the helper, but gtest then skips the
        // test body, since the failure was recorded during SetUp.
        expectShippedFloaters();
    }

    // The lake relies on the floaters the car templates ship with.
    static void expectShippedFloaters() {
        auto& store = engine::ResourceStore::current();
        for (const char* car : {"Prefabs/tolvetechnology5", "Prefabs/tolvetechnology5autocar"}) {
            engine::SceneObject* proto = store.loadTemplate(car);
            ASSERT_NE(proto, nullptr) << car;
            auto* f = proto->get<game::FloatingObject>();
            ASSERT_NE(f, nullptr) << car;
            EXPECT_FLOAT_EQ(f->_Center.y, 0.55f) << car;
            EXPECT_FLOAT_EQ(f->_Size.x, 3.2f) << car;
            EXPECT_FLOAT_EQ(f->_Size.y, 0.9f) << car;
            EXPECT_FLOAT_EQ(f->_Density, 0.4f) << car;
            EXPECT_FLOAT_EQ(f->_SinikDepth, 0.2f) << car;
            EXPECT_TRUE(f->_FixRotation) << car;
        }
    }

    // Reports the text of each error, exception and assertion entry as its own failure, so a
    // non-zero count also shows what was logged. It covers the log since the last clearLogs().
    int errorLines() {
        int n = 0;
        for (const auto& e : h().logs())
            if (e.kind == engine::log::Kind::Error || e.kind == engine::log::Kind::Exception ||
                e.kind == engine::log::Kind::Assertion) {
                ++n;
                ADD_FAILURE() << e.text;
            }
        return n;
    }
    static game::Water* water(const char* name) {
        engine::SceneObject* o = engine::findByName(name);
        return o ? o->get<game::Water>() : nullptr;
    }
    static float surfaceOf(const game::Water& w) {
        // Takes the top right corner in local space to world space, so the object's position and
        // scale count. An unscaled, unrotated water at y 0 with a height of 4 gives 2. This is the
        // resting level and ignores waves.
        return w.transform().toWorldPoint({w._Size.x / 2, w._Size.y / 2, 0}).y;
    }
    static bool listed(const game::Water& w, const engine::Body2D* body) {
        return std::any_of(w._Bodies.begin(), w._Bodies.end(),
                           [&](const auto& b) { return b.get() == body; });
    }

    // Every car must finish within the time.
    void raceToTheEnd(double limit) {
        drive();
        game::CarParent* player = this->player();
        game::AutoCar* boss = game::RaceCars::bossCar.get();
        game::AutoCar* soldier = game::RaceCars::soldierCar.get();
        // The rivals come from static references, so a level with these cars must be loaded before
        // this runs. The assertion leaves only this helper; the caller goes on to its log checks.
        ASSERT_TRUE(player && boss && soldier);
        const double start = engine::Time::now();
        // The limit is in engine seconds, which advance with the frames, and not in wall time.
        while (engine::Time::now() - start < limit && !(player->finish && boss->finish && soldier->finish))
            runFrames(1);
        coast();
        EXPECT_TRUE(player->finish) << "player at x " << player->transform().position().x;
        EXPECT_TRUE(boss->finish) << "boss at x " << boss->transform().position().x;
        EXPECT_TRUE(soldier->finish) << "soldier at x " << soldier->transform().position().x;
    }
};

TEST_F(WaterLevelTest, AllThreeCarsFinishTheLakeRace) {
    loadLevel("level_water");
    // Drops what loading the level logged, so that the counts below cover the race alone.
    h().clearLogs();
    raceToTheEnd(150);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(logCount("has no PlayerMark"), 0);
}

TEST_F(WaterLevelTest, AllThreeCarsFinishTheNightCaveWithoutFloatersAndWithTheLightsOn) {
    loadLevel("level_night_cave");
    h().clearLogs();
    game::CarParent* me = player();
    ASSERT_TRUE(me->light_NightControl && me->light_NightControl2);
    EXPECT_TRUE(me->light_NightControl->isActiveSelf());
    EXPECT_TRUE(me->light_NightControl2->isActiveSelf());
    // In this level none of the cars may carry a floater, although their templates ship with one.
    for (engine::SceneObject* car :
         {&me->object(), &game::RaceCars::bossCar->object(), &game::RaceCars::soldierCar->object()})
        EXPECT_EQ(car->get<game::FloatingObject>(), nullptr) << car->name();
    raceToTheEnd(150);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(logCount("has no PlayerMark"), 0);
}

// Driven in from before the lake: it splashes in, swims and drives out on the right bank.
TEST_F(WaterLevelTest, TheCarFloatsAcrossTheLakeAndDrivesOutOnTheRightBank) {
    loadLevel("level_water");
    parkRivals();
    game::Water* lake = water("Lake");
    ASSERT_TRUE(lake && lake->simulating());
    const float surface = surfaceOf(*lake);
    game::CarParent* car = player();
    ASSERT_NE(car->object().get<game::FloatingObject>(), nullptr);
    engine::Body2D* chassis = car->CarBody.get();
    ASSERT_NE(chassis, nullptr);
    placePlayer("Test_Lake", {4, 0});
    // Forgets earlier sounds, so the water_in count below starts with this drive.
    clearAudio();
    drive();

    double entered = -1;
    float fastest = 0;
    bool straightInside = false, out = false;
    // The finish mark lies 4 beyond the lake's right edge: a lake at x 0 with a width of 10 gives
    // 0 + 5 + 4 = 9.
    const float bankX = lake->transform().position().x + lake->_Size.x / 2 + 4;
    const double start = engine::Time::now();
    while (engine::Time::now() - start < 20 && !out) {
        runFrames(1);
        const bool in = listed(*lake, chassis);
        if (in && entered < 0) entered = engine::Time::now();
        if (in) {
            // Latches: a single frame in the water with LandAngleSumlate on is enough to fail the
            // check after the loop.
            straightInside = straightInside || car->LandAngleSumlate;
            fastest = std::max(fastest, chassis->velocity().x);
        }
        const engine::Vec3 p = car->transform().position();
        // Both conditions are needed, since a car that moved past the lake below the surface has
        // not climbed the bank.
        out = p.x > bankX && p.y > surface;
    }
    coast();
    ASSERT_GE(entered, 0) << "the car never entered the lake";
    EXPECT_FALSE(straightInside) << "LandAngleSumlate stays off in the water zone";
    EXPECT_TRUE(car->LandAngleSumlate) << "and is back on after it";
    EXPECT_LE(fastest, car->MaxSpeed);
    EXPECT_TRUE(out) << "the car is at x " << car->transform().position().x;
    EXPECT_LT(engine::Time::now() - entered, 12);
    // The whole crossing may play the entry sound once, even if the car bobs on the surface.
    EXPECT_EQ(playCount("water_in"), 1);
    EXPECT_GT(lake->_LastSplashSoundTime, 0) << "the detectors never splashed";
}

// Put on the water at walking pace, the car rides the surface while it swims forward.
TEST_F(WaterLevelTest, OnTheLakeTheCarRidesTheSurface) {
    loadLevel("level_water");
    parkRivals();
    game::Water* lake = water("Lake");
    ASSERT_TRUE(lake && lake->simulating());
    const float surface = surfaceOf(*lake);
    engine::Body2D* chassis = player()->CarBody.get();
    ASSERT_NE(chassis, nullptr);
    const float left = lake->transform().position().x - lake->_Size.x / 2;
    const float deepEnd = lake->transform().position().x + 4;
    // Starts 4 inside the left edge and 0.6 above the surface, so the car drops onto the water
    // instead of driving in from the bank.
    place(player()->object(), {left + 4, surface + 0.6f}, {2, 0});
    drive();
    double entered = -1;
    // The start values are crossed on purpose: if no frame is ever measured, lowest stays above
    // highest and the ASSERT_LT below fails.
    float lowest = 1e9f, highest = -1e9f;
    // Runs until 5 seconds after the splash-down; the 350 frames end the loop when the car never
    // gets listed.
    for (int i = 0; i < 350 && (entered < 0 || engine::Time::now() - entered <= 5); ++i) {
        runFrames(1);
        if (entered < 0 && listed(*lake, chassis)) entered = engine::Time::now();
        // From the second after the splash-down, over the deep water (the right bank rises gently under it).
        if (entered < 0 || engine::Time::now() - entered < 1 || chassis->position().x > deepEnd) continue;
        // The centre of mass is measured here, while the deep water limit above uses the body's
        // position.
        const float y = chassis->worldCenterOfMass().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    coast();
    ASSERT_GE(entered, 0);
    ASSERT_LT(lowest, highest) << "measured while swimming";
    EXPECT_GT(lowest, surface - 1.2f);
    EXPECT_LT(highest, surface + 0.8f);
}

TEST_F(WaterLevelTest, WithoutItsFloaterTheCarSinks) {
    loadLevel("level_water");
    parkRivals();
    game::Water* lake = water("Lake");
    ASSERT_NE(lake, nullptr);
    const float surface = surfaceOf(*lake);
    // Must be gone before the first frame runs, so that the floater never gets to lift the car.
    engine::destroyNow(player()->object().get<game::FloatingObject>());
    const engine::Vec3 at = lake->transform().position();
    place(player()->object(), {at.x - 4, surface + 1}, {0, 0});
    engine::Body2D* chassis = player()->CarBody.get();
    bool sank = false;
    // 3 / kDt turns three seconds into a number of steps; the loop ends early once the chassis is
    // 2 below the surface.
    for (int i = 0; i < static_cast<int>(3 / kDt) && !sank; ++i) {
        runFrames(1);
        sank = chassis->position().y < surface - 2;
    }
    EXPECT_TRUE(sank) << "the car is at y " << chassis->position().y;
}

TEST_F(WaterLevelTest, TheFloatingBoxHitOnTheLakeHidesAndStays) {
    loadLevel("level_water");
    parkRivals();
    engine::SceneObject& box = named("LakeBox");
    auto* crate = box.get<game::WaterBoxSuilie>();
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(box.get<game::FloatingObject>(), nullptr);
    // Lets the box settle on the water before its position is read as the target for the car.
    runSeconds(1);
    // The reference turns false if the box is destroyed, which lets the end of the test tell
    // hidden from destroyed. The plain reference above could not show that.
    engine::Ref<engine::SceneObject> kept(&box);
    const engine::Vec3 at = box.transform().position();
    // The car starts 4 to the left of the box and 1.5 above it, already moving at 6 towards it.
    place(player()->object(), {at.x - 4, at.y + 1.5f}, {6, 0});
    drive();
    for (int i = 0; i < 200 && !crate->broken; ++i) runFrames(1);
    coast();
    ASSERT_TRUE(crate->broken);
    // Just over two seconds after the hit the box must be inactive but still exist.
    runSeconds(2.05);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isActiveSelf());
}

}  // namespace
}  // namespace racetest
