/*
 * Measures what the force props do to bodies, cars and the camera. Some tests build a bare world
 * with just the parts a formula needs and compare a velocity, momentum or position with a value
 * worked out by hand; others load level_bridges and place the player or a rival on the prop. The
 * parameterized suites add WithParamInterface to a fixture, so that one body runs over a table of
 * cases. Placing, settling for some frames and only then reading is the usual order, as the props
 * react while the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/app/App.h"
#include "platform/data/resources.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/spring_joint.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/props/ForceZones.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

// ---- The speed board with a bare body in its zone.

struct BoardCase {
    const char* name;
    float mass;
    float vx;
    game::SpeedBoardDirection direction;
    // Signed share of Force: 0.5 with a Force of 30 stands for a push of 15 to the right, -1 for
    // the full push to the left.
    float expectedForce;  // along x, per unit of Force
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SpeedBoardTest : public PropsWorld, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(SpeedBoardTest, PushesByMassSpeedAndDirection) {
    const BoardCase& c = GetParam();
    makeMainCamera(0, 0);
    engine::SceneObject* board = engine::createObject("Board");
    board->add<engine::BoxCollider>()->setSize({20, 4});
    board->get<engine::BoxCollider>()->setTrigger(true);
    auto* push = board->add<game::AddSpeeed>();
    push->Force = 30;
    push->speeddir = c.direction;
    engine::SceneObject* car = engine::createObject("Car");
    car->setTag("Player");
    car->setLayer(8);
    auto* body = car->add<engine::Body2D>();
    body->setMass(c.mass);
    // Without gravity or ground the board's push is what changes the velocity along x.
    body->setGravityScale(0);
    car->add<engine::BoxCollider>()->setSize({1, 1});
    body->setVelocity({c.vx, 0});
    // Three frames let the overlap begin before the first reading. The zone reaches 10 to each
    // side of the car's start, and eight frames at speed 6 move it about 1, so the car stays
    // inside for the whole measurement.
    runFrames(3);
    const float v0 = body->velocity().x;
    runFrames(5);
    const float dv = (body->velocity().x - v0) / 5;
    // Speed gained per step is force times step over mass. With a 0.02 s step, mass 30 gains 30 *
    // 0.02 / 30 = 0.02, and mass 7.5 at half force gains 15 * 0.02 / 7.5 = 0.04.
    const float expected = c.expectedForce * push->Force * static_cast<float>(kDt) / c.mass;
    EXPECT_NEAR(dv, expected, 1e-3f);
}

// Speed 4 gets no push and speed 6 does, so the threshold lies between them. The sign of the
// velocity must also agree with the board's direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedBoardTest,
    ::testing::Values(BoardCase{"Mass30FullForce", 30, 6, game::SpeedBoardDirection::LeftToRight, 1},
                      BoardCase{"Mass7_5HalfForce", 7.5f, 6, game::SpeedBoardDirection::LeftToRight, 0.5f},
                      BoardCase{"TooSlow", 30, 4, game::SpeedBoardDirection::LeftToRight, 0},
                      BoardCase{"MovingLeftOnLeftToRight", 30, -6, game::SpeedBoardDirection::LeftToRight, 0},
                      BoardCase{"RightToLeftAtMinus6", 30, -6, game::SpeedBoardDirection::RightToLeft, -1},
                      BoardCase{"RightToLeftMovingRight", 30, 6, game::SpeedBoardDirection::RightToLeft, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One rev per car and board, none off screen; a real car template revs once too.
TEST_F(PropsWorld, TheBoardRevsOncePerCarAndOnlyOnScreen) {
    makeMainCamera(0, 0);
    auto board = [](float x) {
        engine::SceneObject* o = engine::createObject("Board");
        o->transform().setPosition({x, 0, 0});
        o->add<engine::BoxCollider>()->setSize({20, 4});
        o->get<engine::BoxCollider>()->setTrigger(true);
        return o->add<game::AddSpeeed>();
    };
    // Carries a tag, a body, a collider and a child sprite but no car component, which shows that
    // the rev does not depend on the vehicle classes.
    auto bareCar = [](float x) {
        engine::SceneObject* car = engine::createObject("Car");
        car->setTag("Player");
        car->transform().setPosition({x, 0, 0});
        auto* body = car->add<engine::Body2D>();
        body->setGravityScale(0);
        body->setVelocity({6, 0});
        car->add<engine::BoxCollider>()->setSize({1, 1});
        addSprite(*engine::createObject("Sprite", car));
        return car;
    };
    board(0);
    // The camera stands at 0, so this board and its car overlap out of view: no sound is expected
    // and the car must not be entered in revvedCars.
    game::AddSpeeed* far = board(500);
    bareCar(0);
    bareCar(500);
    clearAudio();
    runSeconds(1);
    EXPECT_EQ(playCount("engine_rev"), 1);
    EXPECT_TRUE(far->revvedCars.empty());

    engine::SceneObject* real =
        engine::instantiate(engine::ResourceStore::current().loadTemplate("Prefabs/tolvetechnology5"));
    ASSERT_NE(real, nullptr);
    real->transform().setPosition({0, 0.5f, 0});
    // Resets the count, so the second expected 1 belongs to the template car alone; the near bare
    // car has had its rev.
    clearAudio();
    runFrames(2);
    // A template car consists of several bodies. Giving them one common velocity keeps its parts
    // moving together, instead of leaving the joints to drag the rest along.
    for (engine::Body2D* b : real->getAllInChildren<engine::Body2D>()) {
        b->setGravityScale(0);
        b->setVelocity({6, 0});
    }
    runSeconds(0.5);
    EXPECT_EQ(playCount("engine_rev"), 1);
}

// ---- In level.

class ForceZoneLevelTest : public PropsWorld {
   protected:
    // The base set-up comes first, then the level, then the rivals are parked so that they do not
    // disturb the player's runs. A test that needs a rival has to switch it on again.
    void SetUp() override {
        PropsWorld::SetUp();
        loadLevel("level_bridges");
        parkRivals();
    }
    engine::Body2D& chassis() { return *player()->CarBody; }
};

TEST_F(ForceZoneLevelTest, TheSpeedBoardAddsSpeedToACoastingCar) {
    engine::SceneObject& board = named("AddSpeedBoard");
    // From the zone's left edge.
    const engine::Vec3 at = board.transform().position();
    // Both runs start from the same place and speed and differ only in whether the board is
    // active, so subtracting them leaves the board's share and cancels the slowing of the coasting
    // car.
    auto runOver = [&](bool on) {
        board.setActive(on);
        place(player()->object(), {at.x - 3, at.y + 1.1f}, {6, 0});
        runSeconds(1.5);
        return chassis().velocity().x;
    };
    const float without = runOver(false);
    const float with = runOver(true);
    EXPECT_GE(with - without, 3) << "with " << with << ", without " << without;
}

TEST_F(ForceZoneLevelTest, TheDownBoxLiesUnderThePlate) {
    engine::SceneObject& board = named("AddSpeedBoard");
    engine::SceneObject& box = named("DownBox_AddSpeedBoard");
    runSeconds(2);
    EXPECT_LT(box.transform().position().y, board.transform().position().y);
}

struct SpringCase {
    const char* name;
    float vx;
    // The x part of AddYForce expected at the moment of the touch: 10 for the slow car, 0 for the
    // fast one.
    float forceX;
};

class SpringBridgeTest : public ForceZoneLevelTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringBridgeTest, TheBottomedDeckLaunchesTheCar) {
    auto* bridge = engine::findFirst<game::SpringBridge>();
    ASSERT_NE(bridge, nullptr);
    auto* joint = bridge->DownBridge->get<engine::SpringJoint>();
    ASSERT_NE(joint, nullptr);
    const engine::Vec3 deck = bridge->UpBridge->transform().position();
    place(player()->object(), {deck.x - 1, deck.y + 2.5f}, {GetParam().vx, 0});
    clearAudio();
    float rise = 0;
    // Negative means not seen yet, for both times.
    double touchedAt = -1;
    double softAt = -1;
    int boingsAtPeak = 0;
    // 100 frames are 2 s, so the touch has to come within about the first second for the softening
    // 1 s later to be seen.
    for (int i = 0; i < 100; ++i) {
        runFrames(1);
        const double now = engine::Time::now();
        if (touchedAt < 0 && bridge->compressed) {
            touchedAt = now;
            EXPECT_FLOAT_EQ(joint->frequency(), 5);
            EXPECT_FLOAT_EQ(bridge->AddYForce.x, GetParam().forceX);
        }
        // Ends at 0.9 s, short of the change at 1 s, so that reading once per frame cannot catch
        // the joint just as it softens.
        if (touchedAt > 0 && now - touchedAt < 0.9) {
            EXPECT_FLOAT_EQ(joint->frequency(), 5);
        }
        if (touchedAt > 0 && softAt < 0 && joint->frequency() == 1.5f) softAt = now;
        // Measured against the deck's current height, since the deck itself moves during the
        // launch.
        const float above = player()->transform().position().y - bridge->UpBridge->transform().position().y;
        if (touchedAt > 0 && above > rise) {
            rise = above;
            // Taken again at each new highest point, so a second launch after the car has come
            // down does not count unless it carries the car higher still.
            boingsAtPeak = playCount("spring_boing");
        }
    }
    // Must come before the difference below: with neither moment seen, both times are -1 and their
    // difference would be a misleading 0.
    ASSERT_GT(touchedAt, 0) << "the deck never bottomed out";
    EXPECT_NEAR(softAt - touchedAt, 1.0, 0.05) << "softened 1 s after the touch";
    EXPECT_GT(rise, 2);
    EXPECT_EQ(boingsAtPeak, 1) << "one launch up to the highest point";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpringBridgeTest,
                         ::testing::Values(SpringCase{"Slow3", 3, 10}, SpringCase{"Fast7", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForceZoneLevelTest, ARivalInThePressedZoneIsLaunchedNextFrameAndListedOnce) {
    auto* bridge = engine::findFirst<game::SpringBridge>();
    ASSERT_NE(bridge, nullptr);
    for (game::AutoCar* r : rivals()) r->object().setActive(true);
    // The second rival is moved far from the bridge, so the launch below concerns just the first
    // one.
    rivals().back()->object().transform().setPosition({-100, 2, 0});
    game::AutoCar* rival = rivals().front();
    const engine::Vec3 deck = bridge->UpBridge->transform().position();
    // The player presses the deck.
    place(player()->object(), {deck.x, deck.y + 1.5f}, {0, -4});
    for (int i = 0; i < 60 && !bridge->compressed; ++i) runFrames(1);
    ASSERT_TRUE(bridge->compressed);
    // Three bounces of the deck add each rival once.
    for (int i = 0; i < 3; ++i) {
        // The callback is called by hand with only the object filled in, so the number of touches
        // does not depend on how the deck really bounces.
        engine::Collision touch;
        touch.object = bridge->DownBridge.get();
        bridge->OnBridgeTouch(touch);
    }
    // The rival at x -100 is listed as well, so being in this list does not mean standing on the
    // deck.
    EXPECT_EQ(bridge->rivalsInZone.size(), 2u);
    bridge->compressed = true;
    place(rival->object(), {deck.x + 1, deck.y + 1.6f}, {0, 0});
    rival->InSpring = false;
    // Gives the zone up to three frames to notice the rival.
    for (int i = 0; i < 3 && !rival->InSpring; ++i) runFrames(1);
    // The launch may already have happened within those frames, so either flag is accepted here.
    ASSERT_TRUE(rival->InSpring || rival->pushActive);
    // Set again so that the next frame finds the deck pressed, whatever the frames before left;
    // that one frame must clear InSpring and start the push.
    bridge->compressed = true;
    runFrames(1);
    EXPECT_FALSE(rival->InSpring);
    EXPECT_TRUE(rival->pushActive);
}

struct CoilCase {
    const char* name;
    // Heights of the deck and the base when the coils are laid out, and the deck's height on the
    // first frame, from which the tilt is measured.
    float up, down, start;
};

class CoilTest : public PropsWorld, public ::testing::WithParamInterface<CoilCase> {};

TEST_P(CoilTest, CoilsZigzagBetweenDeckAndBase) {
    const CoilCase& c = GetParam();
    auto* bridge = engine::createObject("Bridge")->add<game::SpringBridge>();
    bridge->UpBridge = engine::createObject("Deck");
    bridge->DownBridge = engine::createObject("Base");
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* coil = engine::createObject("Coil");
            coil->transform().setPosition({side ? 2.f : -2.f, 0, 0});
            (side ? bridge->RightSpring : bridge->LeftSpring).emplace_back(coil);
        }
    bridge->UpBridge->transform().setPosition({0, c.start, 0});
    // This frame must run while the deck is still at its start height, because the expected tilt
    // counts from there.
    runFrames(1);
    bridge->UpBridge->transform().setPosition({0, c.up, 0});
    bridge->DownBridge->transform().setPosition({0, c.down, 0});
    // Called directly, so the coils are read without a physics step in between.
    bridge->UpdateSprings();
    const float delta = c.up - c.down;
    // 20 degrees per unit of deck travel: pressed from 1 to 0.8 gives -4, lifted to 1.3 gives 6.
    // Neighbouring coils lean opposite ways, which forms the zigzag.
    const float angle = 20 * (c.up - c.start);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            engine::Transform& t = (side ? bridge->RightSpring : bridge->LeftSpring)[i]->transform();
            EXPECT_NEAR(t.position().x, side ? 2 : -2, 1e-4f);
            // The first two coils sit a quarter of the way from base to deck, the other two at
            // three quarters. With the deck at 1 and the base at 0.5 that is 0.625 and 0.875.
            EXPECT_NEAR(t.position().y, c.down + (i < 2 ? 0.25f : 0.75f) * delta, 1e-4f);
            float z = t.localEuler().z;
            // Brings an angle read as 0 to 360 back to a signed one: 354 becomes -6.
            if (z > 180) z -= 360;
            EXPECT_NEAR(z, i % 2 == 0 ? -angle : angle, 1e-3f) << "coil " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoilTest,
                         ::testing::Values(CoilCase{"AtRest", 1, 0.5f, 1}, CoilCase{"Pressed", 0.8f, 0.5f, 1},
                                           CoilCase{"Lifted", 1.3f, 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForceZoneLevelTest, TheJumpZoneWidensTheRightingAngleAndZoomsAtSpeed) {
    auto* zone = engine::findFirst<game::SkyMove>();
    ASSERT_NE(zone, nullptr);
    game::CameraFollowCar* camera = engine::findFirst<game::CameraFollowCar>();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 at = zone->transform().position();
    // Gravity goes off on the car's bodies so that it stays at the zone's height; it is not put
    // back, so the last placement floats too.
    auto inside = [&](float vx) {
        place(player()->object(), {at.x, at.y}, {vx, 0});
        for (engine::Body2D* b : player()->object().getAllInChildren<engine::Body2D>()) b->setGravityScale(0);
        runFrames(3);
    };
    inside(12);
    EXPECT_FLOAT_EQ(player()->reviseMaxAngel, 135);
    EXPECT_FLOAT_EQ(camera->_Zoffset, 8);
    // Follows the fast pass on purpose: the offset was 8, so reading 0 shows that a slow car in
    // the zone takes the zoom back.
    inside(3);
    EXPECT_FLOAT_EQ(camera->_Zoffset, 0);
    EXPECT_FLOAT_EQ(camera->ZSmooth, 1);
    // 30 to the left is out of the zone, where the righting angle and the camera's smoothing
    // return to 85 and 2.
    place(player()->object(), {at.x - 30, at.y}, {0, 0});
    runFrames(3);
    EXPECT_FLOAT_EQ(player()->reviseMaxAngel, 85);
    EXPECT_FLOAT_EQ(camera->ZSmooth, 2);
}

}  // namespace
}  // namespace racetest

namespace racetest {
namespace {

// ---- The water zone with the real car templates, its callbacks called as the physics would.

class WaterMoveTest : public PropsWorld {
   protected:
    void SetUp() override {
        PropsWorld::SetUp();
        makeMainCamera(0, 0);
        // No collider is added to the zone: the tests hand each phase to onOverlap themselves and
        // so decide when it happens.
        zone = engine::createObject("Water")->add<game::WaterMove>();
    }
    // A car of the template floating still in the air.
    engine::SceneObject* car(const char* templateName, float x) {
        engine::SceneObject* root =
            engine::instantiate(engine::ResourceStore::current().loadTemplate(templateName));
        // A fatal ASSERT needs a void function, so a failed load is recorded here and the caller
        // stops on the null result.
        EXPECT_NE(root, nullptr);
        if (!root) return nullptr;
        root->transform().setPosition({x, 20, 0});
        // The car gets two frames to start up; hold then removes the speed it gained in them.
        runFrames(2);
        hold(*root);
        return root;
    }
    static void hold(engine::SceneObject& root) {
        for (engine::Body2D* b : root.getAllInChildren<engine::Body2D>()) {
            b->setGravityScale(0);
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
        }
    }
    // Joint forces between the car's own bodies cancel in this sum, so a push on the chassis shows
    // in full even when the wheels take up part of it.
    static float momentumX(engine::SceneObject& root) {
        float p = 0;
        for (engine::Body2D* b : root.getAllInChildren<engine::Body2D>()) p += b->mass() * b->velocity().x;
        return p;
    }
    game::WaterMove* zone = nullptr;
};

TEST_F(WaterMoveTest, ThePlayerIsShiftedPushedAndRestored) {
    engine::SceneObject* root = car("Prefabs/tolvetechnology5", 0);
    ASSERT_NE(root, nullptr);
    auto* player = root->get<game::CarParent>();
    ASSERT_TRUE(player && player->CarBody && player->MassCenter);
    engine::Body2D& body = *player->CarBody;
    engine::Collider* chassis = body.object().get<engine::Collider>();
    ASSERT_NE(chassis, nullptr);
    zone->onOverlap(engine::Phase::Enter, *chassis);
    EXPECT_FALSE(player->LandAngleSumlate);
    EXPECT_EQ(zone->playerBody.get(), &body);

    // The push is the change of the whole car's momentum beyond that of a step without it.
    auto pushOfOneStep = [&](bool inWater) {
        // Each step starts from rest, so a push from an earlier call cannot add to this one.
        hold(*root);
        const float before = momentumX(*root);
        if (inWater) {
            player->carmovestate = game::CarMoveState::RightMove;
            zone->onOverlap(engine::Phase::Stay, *chassis);
            EXPECT_NEAR(body.centerOfMass().x, player->DefaultCenter.x + 0.1f, 1e-4f);
            EXPECT_NEAR(body.centerOfMass().y, player->DefaultCenter.y, 1e-4f);
        }
        runFrames(1);
        return momentumX(*root) - before;
    };
    // The baseline step takes out whatever momentum the car gains without the water.
    const float still = pushOfOneStep(false);
    // A force of 50 over one 0.02 s step is a momentum of 1, whatever the car's mass.
    EXPECT_NEAR(pushOfOneStep(true) - still, 50 * kDt, 0.05f);
    // With a limit of -1 even a car at rest is over it. The push stops, but the shift of the
    // centre of mass is still checked inside the lambda.
    player->MaxSpeed = -1;
    EXPECT_NEAR(pushOfOneStep(true) - still, 0, 0.05f) << "no push at MaxSpeed";

    zone->onOverlap(engine::Phase::Exit, *chassis);
    EXPECT_TRUE(player->LandAngleSumlate);
    // On leaving, the centre is compared with MassCenter's local position, not with DefaultCenter,
    // which served as the base in the water.
    const engine::Vec3 mass = player->MassCenter->transform().localPosition();
    EXPECT_NEAR(body.centerOfMass().x, mass.x, 1e-4f);
    EXPECT_NEAR(body.centerOfMass().y, mass.y, 1e-4f);
}

// A slow rival drives on, backs up from 1.5 s to 3 s of being stuck, then drives on again.
TEST_F(WaterMoveTest, AStuckRivalBacksUpFromOneAndAHalfToThreeSeconds) {
    engine::SceneObject* root = car("Prefabs/tolvetechnology5autocar", 0);
    ASSERT_NE(root, nullptr);
    auto* rival = root->get<game::AutoCar>();
    ASSERT_TRUE(rival && rival->CarBody);
    engine::Collider* chassis = rival->CarBody->object().get<engine::Collider>();
    ASSERT_NE(chassis, nullptr);
    // With the rival's own component off, the state and the centre of mass change through the test
    // and the zone.
    rival->setEnabled(false);
    zone->onOverlap(engine::Phase::Enter, *chassis);
    EXPECT_FALSE(rival->LandAngleSumlate);
    // An idle rival gets no shift, and the stuck time does not start to run.
    rival->carmovestate = game::AutoCarMoveState::Idle;
    zone->onOverlap(engine::Phase::Stay, *chassis);
    EXPECT_NEAR(rival->CarBody->centerOfMass().x, rival->DefaultCenter.x, 1e-4f);
    EXPECT_FLOAT_EQ(zone->stuckTimer, 0);

    rival->carmovestate = game::AutoCarMoveState::Normal;
    std::vector<float> shift;
    for (int i = 1; i <= 160; ++i) {
        // Keeps the speed at 0, below the limit of 2, so that every pass adds one step to the
        // stuck time.
        hold(*root);
        zone->onOverlap(engine::Phase::Stay, *chassis);
        shift.push_back(rival->CarBody->centerOfMass().x - rival->DefaultCenter.x);
        runFrames(1);
    }
    // Call n has stuck the rival for n steps.
    for (int n : {1, 74}) EXPECT_NEAR(shift[n - 1], 0.1f, 1e-4f) << "step " << n;
    // At 0.02 s a step, 1.5 s falls on call 75 and 3 s on call 150. Those two are left out, since
    // rounding in the summed time decides on which side they land.
    for (int n : {76, 120, 149}) EXPECT_NEAR(shift[n - 1], -0.1f, 1e-4f) << "step " << n;
    for (int n : {151, 160}) EXPECT_NEAR(shift[n - 1], 0.1f, 1e-4f) << "step " << n;
    // Faster than 2 resets the timer.
    rival->CarBody->setVelocity({3, 0});
    zone->onOverlap(engine::Phase::Stay, *chassis);
    EXPECT_FLOAT_EQ(zone->stuckTimer, 0);
    zone->onOverlap(engine::Phase::Exit, *chassis);
    EXPECT_TRUE(rival->LandAngleSumlate);
}

// The torque toward the target tilt, on a bare body, only beyond the tolerance.
struct TiltCase {
    const char* name;
    float angle;
    float torque;  // expected, for a target of 30
};

class WaterTiltTest : public WaterMoveTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(WaterTiltTest, TorqueTowardTheTarget) {
    const TiltCase& c = GetParam();
    engine::SceneObject* o = engine::createObject("Body");
    auto* body = o->add<engine::Body2D>();
    body->setGravityScale(0);
    body->setMass(2);
    o->add<engine::BoxCollider>()->setSize({2, 1});
    runFrames(1);
    body->setRotation(c.angle);
    body->setAngularVelocity(0);
    // Takes the place of an Enter phase, which would otherwise set the body.
    zone->playerBody = body;
    zone->TurnTowardAngle(30, nullptr);
    runFrames(1);
    // Torque over inertia times the step is in radians per second; the last factors turn it into
    // the degrees per second that the body reports.
    const float expected = c.torque / body->inertia() * static_cast<float>(kDt) * 180.f / 3.14159265f;
    EXPECT_NEAR(body->angularVelocity(), expected, std::abs(expected) * 1e-3f + 1e-3f);
}

// The torque is 5 times the target minus the angle: 5 * 30 = 150 when level, 5 * -3 = -15 at 33.
// An offset of 1.5 is tolerated. 200 counts as -160, giving 5 * 190 = 950, while -170 gives 5 *
// 200 = 1000, so the difference itself is not shortened to the nearer way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterTiltTest,
    ::testing::Values(TiltCase{"Level", 0, 150}, TiltCase{"JustBelowTolerance", 28.5f, 0},
                      TiltCase{"JustAboveTolerance", 31.5f, 0}, TiltCase{"BeyondAbove", 33, -15},
                      TiltCase{"WrapsPast180", 200, 950}, TiltCase{"NegativeAngle", -170, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace racetest
