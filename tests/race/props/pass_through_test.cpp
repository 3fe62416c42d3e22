/*
 * Sends cars at props that switch their collision with a car off and on again, and checks when
 * that happens. The fixture loads level_bridges; a test then finds its prop, places a car near it,
 * steps the world and asks carIgnores about the collider in question. As a car may be let through
 * for a short time only, many tests sample after each frame and keep what they saw in a flag. Runs
 * with a trigger, name or limit changed show that the same collider is otherwise solid.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tools/Collider2DEvent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/props/PassThrough.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

class PassThroughTest : public PropsWorld {
   protected:
    void SetUp() override {
        PropsWorld::SetUp();
        loadLevel("level_bridges");
    }
    float playerX() { return player()->transform().position().x; }
    float playerY() { return player()->transform().position().y; }
    // The car's root object, not its physics body, because place and carIgnores take objects.
    engine::SceneObject& chassis() { return player()->object(); }
};

TEST_F(PassThroughTest, TheOverpassIsPassedThroughItsZoneAndRestoredOffScreen) {
    auto* bridge = engine::findFirst<game::BridgeColliderControl>();
    ASSERT_NE(bridge, nullptr);
    engine::Collider* plank = bridge->BridgeCollider.get();
    ASSERT_NE(plank, nullptr);
    const float plankX = bridge->transform().position().x;
    game::AutoCar* rival = rivals().front();
    rivals().back()->object().setActive(false);
    // The level holds a marker named Test_ plus the prop's name, which gives the starting place;
    // the rival follows 3 behind at the same speed.
    placePlayer("Test_" + bridge->object().name(), {8, 0});
    place(rival->object(),
          {named("Test_" + bridge->object().name()).transform().position().x - 3,
           named("Test_" + bridge->object().name()).transform().position().y},
          {8, 0});
    rival->carmovestate = game::AutoCarMoveState::Normal;
    drive();
    bool playerPassing = false, rivalPassing = false;
    for (int i = 0; i < 150 && playerX() < plankX + 3; ++i) {
        runFrames(1);
        // Remembers a pass seen in an earlier frame, as the pair may collide again by the time the
        // loop ends.
        playerPassing = playerPassing || carIgnores(chassis(), *plank);
        rivalPassing = rivalPassing || carIgnores(rival->object(), *plank);
    }
    coast();
    EXPECT_GT(playerX(), plankX + 3) << "the player passed the plank";
    EXPECT_TRUE(playerPassing);
    EXPECT_TRUE(rivalPassing);
    // Far past the bridge the player collides with it again; the rival keeps passing.
    placePlayer("Test_" + engine::findFirst<game::WaterUpBridgeCollider>()->object().name(), {0, 0});
    rival->object().setActive(false);
    runSeconds(0.5);
    // Being out of view is the condition for the player's collision to return, so it is confirmed
    // before the two checks that follow.
    EXPECT_FALSE(bridge->object().get<engine::SpriteRenderer>()->isVisible());
    EXPECT_FALSE(carIgnores(chassis(), *plank));
    EXPECT_TRUE(carIgnores(rival->object(), *plank));
}

TEST_F(PassThroughTest, WithoutItsZoneTheOverpassStopsTheCar) {
    auto* bridge = engine::findFirst<game::BridgeColliderControl>();
    ASSERT_NE(bridge, nullptr);
    parkRivals();
    // Takes the last box collider on the bridge as its zone. This rests on their order in the
    // scene: a further box added behind it would be switched off instead.
    bridge->object().getAll<engine::BoxCollider>().back()->setEnabled(false);
    placePlayer("Test_" + bridge->object().name(), {8, 0});
    drive();
    runSeconds(3);
    EXPECT_LT(playerX(), bridge->transform().position().x - 2);
}

// The pass platform over the spring bridge: launched from under it, the car goes up through the slab, is
// restored in the show band and comes to rest on top; without the trigger under it the slab stops it.
struct PlatformCase {
    const char* name;
    bool withTrigger;
};

class PassPlatformTest : public PassThroughTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PassPlatformTest, LaunchedFromUnderTheSlab) {
    auto* platform = engine::findFirst<game::PlaneTrigger>();
    ASSERT_NE(platform, nullptr);
    // An empty list makes at() throw and fails the test, where plain indexing would be undefined.
    engine::Collider* slab = platform->GmColliders.at(0).get();
    ASSERT_NE(slab, nullptr);
    parkRivals();
    if (!GetParam().withTrigger) platform->LeftTrigger->setActive(false);
    const engine::Vec3 at = platform->transform().position();
    // Starts the car with the launch speed already set, so the result does not hinge on the spring
    // bridge below.
    place(chassis(), {at.x - 3.2f, at.y + 2.2f}, {4, 11});
    const float slabTop = slab->bounds().max().y;
    float highest = playerY();
    bool ignoredOnTheWay = false;
    // 150 frames are 3 s, time for the flight and for settling on the slab.
    for (int i = 0; i < 150; ++i) {
        runFrames(1);
        highest = std::max(highest, playerY());
        ignoredOnTheWay = ignoredOnTheWay || carIgnores(chassis(), *slab);
    }
    if (GetParam().withTrigger) {
        EXPECT_TRUE(ignoredOnTheWay);
        EXPECT_FALSE(carIgnores(chassis(), *slab)) << "restored in the show band";
        EXPECT_GT(playerY(), slabTop) << "resting on top";
        // A small vertical speed tells a car at rest on the slab from one still in flight above
        // it.
        EXPECT_LT(std::abs(player()->CarBody->velocity().y), 0.5f);
    } else {
        EXPECT_FALSE(ignoredOnTheWay);
        // The highest point is checked as well as the last one, so a car that rose above the slab
        // and fell back is caught.
        EXPECT_LT(highest, slabTop);
        EXPECT_LT(playerY(), slabTop);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PassPlatformTest,
                         ::testing::Values(PlatformCase{"Passes", true},
                                           PlatformCase{"WithoutLeftTrigger", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassThroughTest, TheHideAndShowPlatformReactsToTheChassisNotAWheel) {
    auto* platform = engine::findFirst<game::BridgeColliderIgnore>();
    ASSERT_NE(platform, nullptr);
    engine::Collider* slab = platform->Colliders.at(0).get();
    ASSERT_NE(slab, nullptr);
    parkRivals();
    engine::SceneObject* approach = platform->DontShowCollider2.get();
    ASSERT_NE(approach, nullptr);
    const engine::Vec3 zone = approach->transform().position();
    // The front wheel reaches the zone first, the chassis's box a moment later.
    place(chassis(), {zone.x - 1.5f - 2.6f, zone.y - 0.6f}, {2, 0});
    drive();
    bool wheelInsideFirst = false;
    // Stops on the first frame in which the slab lets the car through, so the position checked at
    // the end is the one at that moment.
    for (int i = 0; i < 100 && !carIgnores(chassis(), *slab); ++i) {
        runFrames(1);
        engine::Transform* front = chassis().transform().find("WheelRight");
        ASSERT_NE(front, nullptr);
        // The zone's left edge is at zone.x - 1.5. The wheel counts as having reached it 0.7 ahead
        // of its centre, and the slab must still be solid then.
        if (front->position().x + 0.7f > zone.x - 1.5f && !carIgnores(chassis(), *slab))
            wheelInsideFirst = true;
    }
    EXPECT_TRUE(wheelInsideFirst) << "a wheel alone in the zone changes nothing";
    EXPECT_TRUE(carIgnores(chassis(), *slab));
    // The car started at zone.x - 4.1. Its position plus 1.6 was then 1 short of the edge, so it
    // must have driven that far before the slab gave way.
    EXPECT_GT(playerX() + 1.6f, zone.x - 1.5f);
}

TEST_F(PassThroughTest, TheWaterBridgeRestoresThreeSecondsAfterEachEntryEvenInside) {
    auto* bridge = engine::findFirst<game::WaterUpBridgeCollider>();
    ASSERT_NE(bridge, nullptr);
    engine::Collider* deck = bridge->Collider.get();
    ASSERT_NE(deck, nullptr);
    parkRivals();
    const engine::Vec3 at = bridge->transform().position();
    // Inside the trigger, well before the ramp, slow.
    place(chassis(), {at.x - 6.5f, at.y + 1.1f}, {0.5f, 0});
    runFrames(2);
    ASSERT_TRUE(carIgnores(chassis(), *deck));
    runSeconds(2);
    // A second entry two seconds later.
    place(chassis(), {at.x - 20, at.y + 1.1f}, {0, 0});
    runFrames(3);
    place(chassis(), {at.x - 6.5f, at.y + 1.1f}, {0.5f, 0});
    // About 2.9 s after the first entry: two frames, 2 s, three frames outside and this 0.8 s. The
    // next 0.3 s passes the 3 s mark while the second entry is just 1.1 s old, so a timer
    // restarted by it would still let the car through.
    runSeconds(0.8);
    EXPECT_TRUE(carIgnores(chassis(), *deck));
    runSeconds(0.3);
    EXPECT_FALSE(carIgnores(chassis(), *deck)) << "3 s after the first entry, while inside";
    // Makes sure that the car had not simply left the trigger on the far side.
    EXPECT_TRUE(bridge->object().get<engine::Collider>()->overlapPoint({playerX(), playerY()}) ||
                playerX() < at.x);
}

// The end train: the front wheel unlocks the wagon's back wall, the car is held inside once its body has
// left InCarGm; a rival drives through.
TEST_F(PassThroughTest, TheEndTrainTakesThePlayerInAndLetsARivalThrough) {
    auto* train = engine::findFirst<game::EndTrain>();
    ASSERT_NE(train, nullptr);
    auto* wagon = train->object().get<engine::PolygonCollider>();
    ASSERT_NE(wagon, nullptr);
    parkRivals();
    // Past the finish the car would brake; the line is taken away.
    engine::findByName("EndLine")->setActive(false);
    const engine::Vec3 at = train->transform().position();
    place(chassis(), {at.x - 7, at.y + 1.1f}, {4, 0});
    drive();
    bool unlocked = false;
    for (int i = 0; i < 200 && playerX() < at.x + 3; ++i) {
        runFrames(1);
        // Read on each frame, because the lock may close again before the loop ends.
        unlocked = unlocked || !train->passLocked;
    }
    EXPECT_TRUE(unlocked);
    EXPECT_GT(playerX(), at.x + 1.5f) << "passed the back wall";
    // The car keeps driving for these 3 s, so it is held against its own engine and not merely
    // standing there.
    runSeconds(3);
    coast();
    EXPECT_FALSE(carIgnores(chassis(), *wagon)) << "collides again after InCarGm";
    EXPECT_LT(playerX(), at.x + 7.7f) << "held inside";
    EXPECT_GT(playerX(), at.x);

    game::AutoCar* rival = rivals().front();
    // Switched on only after the player's checks, so the rival cannot push the player in the
    // wagon.
    rival->object().setActive(true);
    place(rival->object(), {at.x - 10, at.y + 1.1f}, {6, 0});
    rival->carmovestate = game::AutoCarMoveState::Normal;
    bool rivalPasses = false;
    for (int i = 0; i < 150 && !rivalPasses; ++i) {
        runFrames(1);
        // The loop ends as soon as the wagon ignores the rival; 150 frames without that fail the
        // check below.
        rivalPasses = carIgnores(rival->object(), *wagon);
    }
    EXPECT_TRUE(rivalPasses) << "rival at x " << rival->transform().position().x;
}

// The body meets the back wall with no wheel named ColliderName in the trigger: locked, or unlocked outside
// LimitPos, the wall stays a wall.
struct TrainCase {
    const char* name;
    bool locked;
};

class EndTrainSolidTest : public PassThroughTest, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(EndTrainSolidTest, TheBackWallStops) {
    auto* train = engine::findFirst<game::EndTrain>();
    ASSERT_NE(train, nullptr);
    auto* wagon = train->object().get<engine::PolygonCollider>();
    parkRivals();
    const engine::Vec3 at = train->transform().position();
    // With a name that is not on the car, no wheel can open the lock, which leaves passLocked as
    // the test sets it.
    train->ColliderName = "NoSuchWheel";
    if (!GetParam().locked) {
        train->passLocked = false;
        // The allowed range begins 20 beyond the train, while the car starts 3 before it and is
        // expected to stop there, so it stays out of the range.
        train->LimitPos = {at.x + 20, at.x + 30};
    }
    // At an unchanged speed of 4 the car would be 3 past the train after 1.5 s, so ending left of
    // it means that the wall held.
    place(chassis(), {at.x - 3, at.y + 1.1f}, {4, 0});
    runSeconds(1.5);
    EXPECT_FALSE(carIgnores(chassis(), *wagon));
    EXPECT_LT(playerX(), at.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndTrainSolidTest,
                         ::testing::Values(TrainCase{"Locked", true}, TrainCase{"OutsideLimitPos", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassThroughTest, ADownBoxWithoutTheBoardLogsAndIgnoresNothing) {
    engine::SceneObject* board = engine::findByName("AddSpeedBoard");
    ASSERT_NE(board, nullptr);
    // Lets the level's own down box find the board before the name changes; otherwise it could log
    // the message too and upset the count of 1.
    runFrames(2);
    board->setName("Renamed");
    engine::SceneObject* box = engine::createObject("LooseBox");
    box->add<engine::BoxCollider>();
    auto* down = box->add<game::DownBox>();
    h().clearLogs();
    runFrames(1);
    EXPECT_EQ(logCount("DownBox: no object named AddSpeedBoard"), 1);
    EXPECT_TRUE(down->ownColliders.empty());
    // The renamed board is still there, but the lookup goes by name, so the pair must go on
    // colliding.
    EXPECT_FALSE(
        engine::Physics::isPairIgnored(box->get<engine::Collider>(), board->get<engine::Collider>()));
}

TEST_F(PassThroughTest, TrainWheelsLetEveryCarPassOnceSeen) {
    auto wheels = engine::findAll<game::TrainWheelIgnore>();
    ASSERT_EQ(wheels.size(), 3u);
    // Nothing may be done before the wheels are seen, or the checks after the drive would prove
    // nothing.
    for (auto* w : wheels) EXPECT_FALSE(w->done);
    placePlayer("Test_" + wheels[0]->transform().parent()->object().name(), {4, 0});
    drive();
    runSeconds(2);
    coast();
    for (auto* w : wheels) {
        EXPECT_TRUE(w->done);
        engine::Collider* own = w->object().get<engine::Collider>();
        EXPECT_TRUE(carIgnores(chassis(), *own));
        // The rivals are let through as well, though the test moved only the player to the wheels.
        for (game::AutoCar* rival : rivals()) EXPECT_TRUE(carIgnores(rival->object(), *own));
        // Compares with the first AutoCar that the world finds, so this depends on the search
        // order staying the same.
        EXPECT_EQ(w->autoCar.get(), engine::findFirst<game::AutoCar>());
    }
}

}  // namespace
}  // namespace racetest
