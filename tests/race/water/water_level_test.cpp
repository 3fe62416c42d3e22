#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/physics/body2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/water/FloatingObject.h"
#include "race/water/Water.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racetest {
namespace {

constexpr int kScreenW = 320, kScreenH = 180;

// A headless race on one of the water levels, the player's finger held right of the car.
class WaterLevelTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::Device::setScreenSize(kScreenW, kScreenH);
        ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(kScreenW, kScreenH));
        ensureContentParts();
        giveCarsTheirFloaters();
    }

    // The car templates do not carry their floater values yet; these are the ones the cars are meant to get.
    static void giveCarsTheirFloaters() {
        auto& store = engine::ResourceStore::current();
        for (const char* car : {"Prefabs/tolvetechnology5", "Prefabs/tolvetechnology5autocar"})
            if (engine::SceneObject* proto = store.loadTemplate(car))
                if (auto* f = proto->get<game::FloatingObject>()) {
                    f->_Center = {0, 0.55f};
                    f->_Size = {3.2f, 0.9f};
                    f->_Density = 0.4f;
                    f->_SinikDepth = 0.2f;
                    f->_FixRotation = true;
                }
    }

    void load(const std::string& level) {
        engine::LoadOp op = engine::Scenes::load(level);
        runFrames(1);
        ASSERT_TRUE(op->done() && !op->failed()) << op->error();
        ASSERT_TRUE(game::RaceCars::playerCar && game::RaceCars::bossCar && game::RaceCars::soldierCar);
    }
    void drive() { h().touchDown(0, kScreenW * 0.9f, kScreenH * 0.5f); }
    int errorLines() const {
        int n = 0;
        for (const auto& e : const_cast<WaterLevelTest*>(this)->h().logs())
            if (e.kind == engine::log::Kind::Error || e.kind == engine::log::Kind::Exception ||
                e.kind == engine::log::Kind::Assertion)
                ++n;
        return n;
    }
    static game::Water* water(const char* name) {
        engine::SceneObject* o = engine::findByName(name);
        return o ? o->get<game::Water>() : nullptr;
    }

    // Plays to the line: every car must finish within the time.
    void raceToTheEnd(double limit) {
        drive();
        game::CarParent* player = game::RaceCars::playerCar.get();
        game::AutoCar* boss = game::RaceCars::bossCar.get();
        game::AutoCar* soldier = game::RaceCars::soldierCar.get();
        const double start = engine::Time::now();
        while (engine::Time::now() - start < limit && !(player->finish && boss->finish && soldier->finish))
            runFrames(1);
        EXPECT_TRUE(player->finish) << "player at x " << player->transform().position().x;
        EXPECT_TRUE(boss->finish) << "boss at x " << boss->transform().position().x;
        EXPECT_TRUE(soldier->finish) << "soldier at x " << soldier->transform().position().x;
    }
};

TEST_F(WaterLevelTest, AllThreeCarsFinishTheLakeRace) {
    load("level_water");
    raceToTheEnd(150);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(logCount("has no PlayerMark"), 0);
}

TEST_F(WaterLevelTest, AllThreeCarsFinishTheNightCaveWithoutFloatersAndWithTheLightsOn) {
    load("level_night_cave");
    for (engine::SceneObject* car : {&game::RaceCars::playerCar->object(), &game::RaceCars::bossCar->object(),
                                     &game::RaceCars::soldierCar->object()})
        EXPECT_EQ(car->get<game::FloatingObject>(), nullptr) << car->name();
    raceToTheEnd(150);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(logCount("has no PlayerMark"), 0);
}

TEST_F(WaterLevelTest, TheCarFloatsAcrossTheLakeAndDrivesOutOnTheRightBank) {
    load("level_water");
    game::Water* lake = water("Lake");
    ASSERT_TRUE(lake && lake->simulating());
    const float surface = lake->transform().toWorldPoint({lake->_Size.x / 2, lake->_Size.y / 2, 0}).y;
    game::CarParent* player = game::RaceCars::playerCar.get();
    ASSERT_NE(player->object().get<game::FloatingObject>(), nullptr);
    player->transform().setPosition({40, 2, 0});
    runFrames(1);
    clearAudio();
    drive();
    auto* chassis = player->object().get<engine::Body2D>();
    ASSERT_NE(chassis, nullptr);

    double entered = -1;
    float lowest = 1e9f, highest = -1e9f;
    bool out = false;
    const double start = engine::Time::now();
    while (engine::Time::now() - start < 20 && !out) {
        runFrames(1);
        bool listed = false;
        for (auto& b : lake->_Bodies) listed = listed || b.get() == chassis;
        if (listed && entered < 0) entered = engine::Time::now();
        if (entered >= 0 && engine::Time::now() - entered <= 4) {
            float y = chassis->worldCenterOfMass().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        engine::Vec3 p = player->transform().position();
        out = p.x > 88 && p.y > -0.5f;
    }
    ASSERT_GE(entered, 0) << "the car never entered the lake";
    EXPECT_GT(lowest, surface - 1.2f);
    EXPECT_LT(highest, surface + 0.8f);
    EXPECT_TRUE(out) << "the car is at x " << player->transform().position().x;
    EXPECT_LT(engine::Time::now() - entered, 12);
    EXPECT_EQ(playCount("water_in"), 1);
    EXPECT_GT(lake->_LastSplashSoundTime, 0) << "the detectors never splashed";
}

TEST_F(WaterLevelTest, WithoutItsFloaterTheCarSinks) {
    load("level_water");
    game::Water* lake = water("Lake");
    ASSERT_NE(lake, nullptr);
    const float surface = lake->transform().toWorldPoint({lake->_Size.x / 2, lake->_Size.y / 2, 0}).y;
    game::CarParent* player = game::RaceCars::playerCar.get();
    engine::destroyNow(player->object().get<game::FloatingObject>());
    player->transform().setPosition({66, 1, 0});
    runFrames(1);
    auto* chassis = player->object().get<engine::Body2D>();
    bool sank = false;
    for (int i = 0; i < static_cast<int>(3 / kDt) && !sank; ++i) {
        runFrames(1);
        sank = chassis->position().y < surface - 2;
    }
    EXPECT_TRUE(sank) << "the car is at y " << chassis->position().y;
}

}  // namespace
}  // namespace racetest
