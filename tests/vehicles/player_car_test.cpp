/*
 * Puts the player's car into a simulated world, steers it with touches and checks its state,
 * speed, ground contact, sounds and logs. The usual path is to spawn the car, let it settle, put a
 * finger down beside it or tap it, run frames and then read the car's fields. PlayerCarEmotions
 * attaches a passive emotion manager to catch the car's requests, LandAngle calls the correction
 * function directly without running frames, and Determinism replays one script in two fresh
 * worlds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/input/finger_event.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/widget.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/Gauges.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace vehicletest {
namespace {

using game::CarMoveState;
using game::EmojState;

class PlayerCar : public CarWorld {
   protected:
    // A car at rest on GroundA.
    void settledCar(float x = -100) {
        // The car spawns above the ground and drops onto it; the two seconds let it come to rest
        // before a test measures anything.
        spawnPlayer(x, 1.5f);
        runSeconds(2);
    }
    // Leaves the finger down when it returns, so a caller that wants the car to coast must call
    // release() itself.
    void driveRight(double seconds) {
        touchBeside(300);
        runSeconds(seconds);
    }
    // A finger event straight to the car (for exact speeds), at the car's screen height.
    void fingerAt(float screenX) {
        // No frame runs here, so the handler sees exactly the velocity that setCarVx() has just
        // set.
        engine::FingerEvent e;
        e.position = {screenX, 700};  // sky: the touch catcher
        car->OnFingerDown(e);
    }
    // The wheels are bodies of their own and get the same velocity as the chassis; otherwise the
    // next step would start with the parts moving against one another.
    void setCarVx(float v) {
        car->CarBody->setVelocity({v, 0});
        for (auto& w : car->wheelBodies) w->setVelocity({v, 0});
    }
    static engine::SceneObject* wall(float x) {
        engine::SceneObject* o = engine::createObject("Wall");
        // With a size of 1 by 6 the wall stands from y = 0 to y = 6 and reaches half a unit to
        // either side of x.
        o->transform().setPosition({x, 3, 0});
        o->add<engine::BoxCollider>()->setSize({1, 6});
        return o;
    }
};

TEST_F(PlayerCar, SettlesAndIdlesWithoutCreeping) {
    spawnPlayer(-118, 1.5f);
    runSeconds(2);
    EXPECT_TRUE(car->BackWheelInland && car->ForeWheelInland);
    EXPECT_TRUE(car->backOnGround && car->frontOnGround);
    EXPECT_LT(std::fabs(roll()), 3);
    EXPECT_EQ(car->carmovestate, CarMoveState::Idle);
    const float x0 = x();
    // Ten seconds is long enough for a slow creep to add up; the total drift has to stay under
    // 0.05.
    runSeconds(10);
    EXPECT_LT(std::fabs(x() - x0), 0.05f);
}

TEST_F(PlayerCar, DrivesRightWithSpinUpLightsZoomAndStableMass) {
    settledCar();
    int starts = 0;
    car->action_StartMove.add([&] { ++starts; });
    const float wheelMass = car->wheelBodies[0]->mass();
    touchBeside(300);
    runFrames(1);
    EXPECT_EQ(car->carmovestate, CarMoveState::RightMove);
    // The move state changes in the first frame; wheel spin, lights and camera offset are read one
    // frame later.
    runFrames(1);
    const float omega = car->wheelBodies[0]->angularVelocity();
    // Negative spin rolls a wheel to the right. The lower bound makes sure that the wheel spins up
    // instead of jumping to full speed.
    EXPECT_LE(omega, -360);
    EXPECT_GT(omega, -800);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(car->lights_MoveControl[0]->isActiveSelf());
    EXPECT_EQ(car->followCamera->_Zoffset, 4);
    // Two frames have already run since the touch, so this completes four seconds of driving.
    runSeconds(4 - 2 * kDt);
    EXPECT_GT(vx(), 8);
    // The coefficient is speed over 12, capped at 1: a speed of 9 gives 0.75, and 12 or more gives
    // 1.
    EXPECT_NEAR(car->coefficient_Speed, std::min(std::fabs(vx()) / 12.f, 1.f), 0.05f);
    // Drive, brake, drive: the masses and the centre of mass stay.
    touchBeside(-300);
    runSeconds(1);
    touchBeside(300);
    runSeconds(1);
    // Compares with the mass taken before the first touch, both as set on the body and as the
    // simulation uses it, so a change in either one shows up.
    for (auto& w : car->wheelBodies) {
        EXPECT_FLOAT_EQ(w->mass(), wheelMass);
        EXPECT_FLOAT_EQ(w->simulatedMass().mass, wheelMass);
    }
    EXPECT_NEAR(car->CarBody->centerOfMass().y, 0.1f, 1e-5f);
    EXPECT_NEAR(car->CarBody->simulatedMass().center.y, 0.1f, 1e-5f);
}

TEST_F(PlayerCar, BrakesAgainstTheMotion) {
    // From speed, release, then a touch on the left brakes with locked wheels, dust and two brake sounds.
    settledCar();
    driveRight(3);
    ASSERT_GT(vx(), 8);
    release();
    runFrames(1);
    // Forgets the sounds of driving and releasing, so that the count below covers the brake touch
    // alone.
    clearAudio();
    touchBeside(-300);
    runFrames(1);
    EXPECT_EQ(car->carmovestate, CarMoveState::DrafCar);
    int brakes = 0;
    for (auto& c : playedClips()) brakes += c == "car_brake";
    EXPECT_EQ(brakes, 2);
    EXPECT_TRUE(car->leftSmoke->isPlaying() && car->rightSmoke->isPlaying());
    runFrames(1);
    EXPECT_TRUE(car->wheelBodies[0]->freezeRotation() && car->wheelBodies[1]->freezeRotation());
    // The finger stays on the left during these 150 frames. Braking may stop the car but must not
    // turn into driving left, so the lowest speed is tracked and not just the final one.
    float lowest = vx();
    for (int i = 0; i < 150; ++i) {
        runFrames(1);
        lowest = std::min(lowest, vx());
    }
    EXPECT_GE(lowest, -0.5f);
    EXPECT_LT(vx(), 1);

    // The thresholds, straight through the handler.
    struct Row {
        float vx;
        float dx;  // finger minus the car's screen x
        CarMoveState expected;
    };
    // A touch against the motion brakes from a speed of 1 upwards: at -1 a finger on the right
    // brakes, at -0.9 it already drives right. A finger exactly at the car's x counts as left.
    for (const Row& r : {Row{-1, 50, CarMoveState::DrafCar}, Row{-0.9f, 50, CarMoveState::RightMove},
                         Row{0, 0, CarMoveState::LeftMove}, Row{1, -50, CarMoveState::DrafCar},
                         Row{0.9f, -50, CarMoveState::LeftMove}}) {
        // Starts the row from a neutral state, so that the result of the row before can't pass for
        // this one's.
        car->SetMoveState(CarMoveState::Normal);
        setCarVx(r.vx);
        fingerAt(car->GetScreenX() + r.dx);
        EXPECT_EQ(car->carmovestate, r.expected) << "vx " << r.vx << " dx " << r.dx;
    }
}

TEST_F(PlayerCar, RollingLeftATouchOnTheRightBrakes) {
    // Starting at -60 leaves room to roll left; near x = -130 the border would brake the car by
    // itself and hide what the touch does.
    settledCar(-60);
    touchBeside(-300);
    runSeconds(1.5);
    ASSERT_LE(vx(), -1);
    touchBeside(300);
    runFrames(1);
    EXPECT_EQ(car->carmovestate, CarMoveState::DrafCar);
}

// A tap on the car jumps only while jumpReady is set, and leaves the move state alone. Until the
// flag returns, the same tap is handled as a drive touch.
TEST_F(PlayerCar, JumpsOnATapAndRearmsAfterASecond) {
    settledCar();
    const CarMoveState before = car->carmovestate;
    tapCar();
    runFrames(2);
    EXPECT_GT(car->CarBody->velocity().y, 2);
    EXPECT_EQ(car->carmovestate, before);
    EXPECT_FALSE(car->jumpReady);
    bool offGround = false;
    // The wheels leave the ground some frames after the upward speed appears, so this waits up to
    // 15 frames for both to be off at once.
    for (int i = 0; i < 15 && !offGround; ++i) {
        runFrames(1);
        offGround = !car->backOnGround && !car->frontOnGround;
    }
    EXPECT_TRUE(offGround);
    // Within the second the same tap drives.
    release();
    runFrames(1);
    tapCar();
    runFrames(1);
    // The tap lands on the car itself, so which side of its centre it falls on is left open;
    // either direction proves that it drove instead of jumping.
    EXPECT_TRUE(car->carmovestate == CarMoveState::LeftMove || car->carmovestate == CarMoveState::RightMove);
    release();
    // Two seconds cover both the landing and the one-second wait for the next jump.
    runSeconds(2);
    EXPECT_TRUE(car->jumpReady);
    tapCar();
    runFrames(2);
    EXPECT_GT(car->CarBody->velocity().y, 2);
}

TEST_F(PlayerCar, UiTapsAndTapsAtTimeScaleZeroChangeNothing) {
    settledCar();
    engine::SceneObject* uiRoot = engine::findByName("UI Root");
    engine::SceneObject* button = engine::createObject("Button", uiRoot);
    button->setLayer(5);
    button->setTag("UI");
    auto* widget = button->add<engine::ui::Widget>();
    button->add<engine::BoxCollider>();
    // The collider takes its size from the widget, so the size is set first. At 4000 by 4000 the
    // button lies over the car, and the tap hits the UI.
    widget->setSize(4000, 4000);
    widget->resizeCollider();
    runFrames(1);
    tapCar();
    runFrames(2);
    EXPECT_TRUE(car->jumpReady);
    EXPECT_FALSE(car->_Battery->ischarging);
    EXPECT_LT(std::fabs(car->CarBody->velocity().y), 0.5f);
    // With the button gone, the second half tests the zero time scale alone.
    engine::destroyNow(button);
    release();
    runFrames(1);

    engine::Time::setTimeScale(0);
    tapCar();
    runFrames(2);
    release();
    runFrames(1);
    // Time runs again for one frame after the release, which would reveal a tap that was merely
    // held back while time stood still.
    engine::Time::setTimeScale(1);
    runFrames(1);
    EXPECT_TRUE(car->jumpReady);
    EXPECT_EQ(car->carmovestate, CarMoveState::Idle);
    EXPECT_LT(std::fabs(car->CarBody->velocity().y), 0.5f);
}

// Drives three stretches of ground and counts the frames in which a ground flag drops or the car
// counts as airborne. A single lost frame fails the leg.
TEST_F(PlayerCar, GroundFlagsHoldOverSeamsAndBumps) {
    struct Leg {
        float startX;
        double seconds;
    };
    for (const Leg& leg : {Leg{-128, 5}, Leg{290, 3}, Leg{395, 10}}) {
        if (car) engine::destroyNow(&car->object());
        settledCar(leg.startX);
        touchBeside(400);
        // The first frames after the touch are left out of the count.
        runFrames(5);
        int gaps = 0;
        for (int i = 0; i < static_cast<int>(leg.seconds / kDt); ++i) {
            runFrames(1);
            // The whole condition adds at most 1, so a frame in which several flags drop still
            // counts once.
            gaps += !car->backOnGround || !car->frontOnGround || !car->BackWheelInland ||
                    !car->ForeWheelInland || car->airborne;
        }
        EXPECT_EQ(gaps, 0) << "from x " << leg.startX;
        EXPECT_GT(vx(), 10) << "from x " << leg.startX;
        release();
    }
    EXPECT_GT(x(), 500);  // the last leg drove over the bumps
}

// A stand-in emotion holder whose manager never runs, so every request stays readable.
class PlayerCarEmotions : public PlayerCar {
   protected:
    struct Request {
        EmojState state;
        int face;
        bool random;
        double at;
    };

    // Needs a spawned car, since it replaces that car's carEmoj. Both components are disabled so
    // that their own updates don't consume a request before collect() reads it.
    void attachStub() {
        engine::SceneObject* stub = engine::createObject("EmojStub");
        auto* holder = stub->add<game::CarEmoj>();
        holder->setEnabled(false);
        manager = stub->add<game::EmojManager>();
        manager->setEnabled(false);
        holder->manager = manager;
        car->carEmoj = holder;
    }
    // Polls after each frame and then clears the request, so one that stays set isn't recorded
    // twice. Adding 0.5 rounds the frame count, because the division can land just below a whole
    // number and lose a frame.
    void collect(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            runFrames(1);
            if (manager->playerEmojState != EmojState::none) {
                requests.push_back({manager->playerEmojState, manager->sprIndex, manager->randomSpr,
                                    engine::Time::timeSinceStart()});
                manager->playerEmojState = EmojState::none;
                // Back to true, so that a false in the next record must come from the request
                // itself.
                manager->randomSpr = true;
            }
        }
    }
    // Emotion requests only start once the player has driven; the roof landing test shows that
    // without this the count stays 0.
    void firstDriveInput() {
        driveRight(0.2);
        release();
        runFrames(2);
    }
    void teleport(float x, float y, float rollDeg) {
        car->transform().setPosition({x, y, 0});
        car->transform().setLocalEuler({0, 0, rollDeg});
    }

    game::EmojManager* manager = nullptr;
    std::vector<Request> requests;
};

TEST_F(PlayerCarEmotions, LongFlightGivesOneHappyRequest) {
    settledCar();
    attachStub();
    firstDriveInput();
    // Falling from a height of 40 takes more than two seconds, which makes this a long flight. The
    // request must come after those two seconds and not at the drop.
    teleport(x(), 40, 0);
    const double dropped = engine::Time::timeSinceStart();
    collect(5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].state, EmojState::happy);
    EXPECT_EQ(requests[0].face, 4);
    EXPECT_FALSE(requests[0].random);
    EXPECT_GT(requests[0].at - dropped, 2);
}

TEST_F(PlayerCarEmotions, RoofLandingGivesOneBadRequestUnlessFinishedOrBeforeDriving) {
    struct Row {
        bool drive;
        bool finished;
        size_t expected;
    };
    for (const Row& r : {Row{true, false, 1}, Row{true, true, 0}, Row{false, false, 0}}) {
        if (car) engine::destroyNow(&car->object());
        // Requests belong to one row. The car is new as well, so the stub has to be attached
        // again.
        requests.clear();
        settledCar();
        attachStub();
        car->LandAngleSumlate = false;
        car->finish = r.finished;
        if (r.drive) firstDriveInput();
        // Upside down and just above the ground, so the roof is what lands.
        teleport(x(), 2.5f, 180);
        collect(2);
        ASSERT_EQ(requests.size(), r.expected) << r.drive << r.finished;
        if (r.expected) {
            EXPECT_EQ(requests[0].state, EmojState::bad);
            EXPECT_EQ(requests[0].face, 0);
        }
    }
}

// On the ground a car rolled to 60 degrees must come back to within 15. In the air, at 100
// degrees, half a second must take off at least 5 and also push the car sideways.
TEST_F(PlayerCar, RightsItselfOnTheGroundAndInTheAir) {
    spawnPlayer(-100, 2.5f, 60);
    runSeconds(3);
    EXPECT_LT(std::fabs(roll()), 15);

    engine::destroyNow(&car->object());
    spawnPlayer(-100, 40, 100);
    runFrames(1);
    const float roll0 = roll();
    runSeconds(0.5);
    EXPECT_LT(roll(), roll0 - 5);
    EXPECT_GT(vx(), 0.5f);  // the push along the car's own down axis points to +x at 100°
}

TEST(LandAngle, CorrectionTable) {
    // This test has no base class to build a world, so the engine has to exist before the first
    // object is created.
    engine::Headless h;
    struct Row {
        bool grounded;
        float roll;
        float factor;
        float torque;
        float factorAfter;
        bool push;
    };
    // Grounded at 60 the torque is -80 times the factor: -48 at 0.6 and -56 at 0.7. Grounded at 20
    // or -20 it is -15 and the factor grows to 0.7, while 15 gives nothing. In the air 50 gives
    // just -50, but 100 gives -48 with a push.
    const Row rows[] = {
        {true, 20, 0.6f, -15, 0.7f, false},  {true, -20, 0.6f, -15, 0.7f, false},
        {true, 60, 0.6f, -48, 0.6f, false},  {true, 60, 0.7f, -56, 0.7f, false},
        {true, 55, 0.6f, -48, 0.6f, false},  {true, 15, 0.6f, 0, 0.6f, false},
        {true, -60, 0.6f, 48, 0.6f, false},  {false, 50, 0.6f, -50, 0.6f, false},
        {false, -30, 0.6f, 30, 0.6f, false}, {false, 100, 0.6f, -48, 0.6f, true},
        {true, -170, 0.6f, 48, 0.6f, true},
    };
    auto* car = engine::createObject("Car")->add<game::CarParent>();
    car->setEnabled(false);
    for (const Row& r : rows) {
        car->BackWheelInland = car->ForeWheelInland = r.grounded;
        // The call can change both factors, so they are set again for each row.
        car->flipTorqueFactor = car->flipForceFactor = r.factor;
        game::LandCorrection c = car->ComputeLandAngle(r.roll);
        EXPECT_FLOAT_EQ(c.torque, r.torque) << r.roll;
        EXPECT_FLOAT_EQ(car->flipTorqueFactor, r.factorAfter) << r.roll;
        EXPECT_FLOAT_EQ(car->flipForceFactor, r.factorAfter) << r.roll;
        EXPECT_EQ(c.push, r.push) << r.roll;
        if (r.push) {
            // At a factor of 0.6 the push is -60 along the car's own y axis.
            EXPECT_FLOAT_EQ(c.localPush.y, -100 * r.factorAfter);
        }
    }
}

// The finger stays on the left throughout, so it is the border that has to stop the car. Braking
// starts at or beyond -130 and must hold it before -135.
TEST_F(PlayerCar, LeftBorderBrakesTheCar) {
    settledCar(-125);
    touchBeside(-300);
    bool braked = false;
    for (int i = 0; i < 200 && !braked; ++i) {
        runFrames(1);
        braked = car->carmovestate == CarMoveState::DrafCar;
    }
    ASSERT_TRUE(braked);
    EXPECT_LE(x(), -130);
    float leftmost = x();
    for (int i = 0; i < 150; ++i) {
        runFrames(1);
        leftmost = std::min(leftmost, x());
    }
    EXPECT_GT(leftmost, -135);
}

TEST_F(PlayerCar, WithoutALeftBorderTheCarDrivesOnAndLogs) {
    // Removed before the car spawns, so the car never gets to see a border.
    engine::destroyNow(engine::findByName("LeftBorder"));
    settledCar(-118);
    touchBeside(-300);
    runSeconds(1);
    EXPECT_EQ(logCount("no LeftBorder"), 1);
    EXPECT_LT(vx(), -1);
}

TEST_F(PlayerCar, IgnoredCollidersLetTheCarThroughAndUnignoringCollidesAgain) {
    settledCar(-118);
    engine::SceneObject* w = wall(-108);
    int wallHits = 0;
    // The handler counts contacts with this wall only; touching the ground doesn't matter here.
    game::Collider2DEvent::Get(&car->object())
        ->Event_ColliderEnter2D.add(
            [&](engine::SceneObject*, const engine::Collision& c) { wallHits += c.object.get() == w; });
    std::vector<engine::Collider*> others{w->get<engine::Collider>()};
    car->IgnoreColliders(true, others);
    driveRight(3);
    EXPECT_GT(x(), -100);
    EXPECT_EQ(wallHits, 0);
    // Back at the wall, un-ignored while the car is inside it.
    release();
    engine::destroyNow(&car->object());
    settledCar(-118);
    // The first handler was attached to the car just destroyed, so the new car needs its own.
    game::Collider2DEvent::Get(&car->object())
        ->Event_ColliderEnter2D.add(
            [&](engine::SceneObject*, const engine::Collision& c) { wallHits += c.object.get() == w; });
    car->IgnoreColliders(true, others);
    touchBeside(300);
    // Stops at the wall's left face: it is 1 wide around -108, so the face is at -108.5 and the
    // car's centre has just reached it. The limit of 200 frames ends the loop if the car gets
    // stuck.
    for (int i = 0; i < 200 && x() < -108.5f; ++i) runFrames(1);
    ASSERT_NEAR(x(), -108, 1);
    car->IgnoreColliders(false, others);
    runFrames(3);
    EXPECT_GE(wallHits, 1);
}

// Does nothing but run coroutines, so destroying it stops a push while the car lives on.
class PushHost : public engine::ComponentT<PushHost> {};

TEST_F(PlayerCar, PushRoutinePushesOncePerStepOneAtATimeAndClearsWhenStopped) {
    // Without gravity and high above the ground, momentum changes only through the push.
    engine::Physics::setGravity({0, 0});
    spawnPlayer(0, 50);
    runFrames(2);
    // Chassis and wheels are summed because the wheels take up part of the push; forces between
    // them cancel out in the sum.
    auto momentum = [this] {
        float p = car->CarBody->mass() * car->CarBody->velocity().x;
        for (auto& w : car->wheelBodies) p += w->mass() * w->velocity().x;
        return p;
    };
    auto* host = engine::createObject("Host")->add<PushHost>();
    const float p0 = momentum();
    host->startRoutine(car->PushRoutine(0.1f, {500, 0}));
    EXPECT_TRUE(car->pushActive);
    host->startRoutine(car->PushRoutine(0.1f, {500, 0}));  // refused: one push at a time
    runFrames(10);
    EXPECT_FALSE(car->pushActive);
    // One push adds 500 * 0.02 = 10. In 0.1 s there are five steps, or six with the one at the
    // edge, and the bounds allow for both. A second push running alongside would give about twice
    // that.
    const float pushes = (momentum() - p0) / (500 * 0.02f);
    EXPECT_GT(pushes, 4.7f);
    EXPECT_LT(pushes, 6.2f);

    host->startRoutine(car->PushRoutine(1, {10, 0}));
    runFrames(2);
    EXPECT_TRUE(car->pushActive);
    // The one-second push is cut off long before its end, so the flag must be cleared by the stop
    // and not by the routine's last line.
    engine::destroy(&host->object());
    runFrames(1);
    EXPECT_FALSE(car->pushActive);
}

TEST_F(PlayerCar, BadTemplatesLogTheMissingPartAndDoNotCrash) {
    struct Row {
        const char* child;  // destroyed before the car starts
        const char* log;
    };
    for (const Row& r :
         {Row{"WheelLeft/WheelTriggerLeft", "has no child WheelLeft/WheelTriggerLeft"},
          Row{"LeftSmoke", "has no child LeftSmoke"}, Row{"MassCenter", "has no child MassCenter"},
          Row{"ForwardPoint", "has no child ForwardPoint"}}) {
        if (car) engine::destroyNow(&car->object());
        h().clearLogs();
        spawnPlayer(-100, 1.5f);
        // No frame has run since the spawn, so the car looks for its parts only after this child
        // is gone.
        engine::destroyNow(&car->transform().find(r.child)->object());
        runSeconds(1);
        EXPECT_EQ(logCount(r.log), 1) << r.child;
        driveRight(1);
        release();
        // Losing one of these children is logged but doesn't keep the car from driving.
        EXPECT_GT(vx(), 1) << r.child;
    }
    engine::destroyNow(&car->object());
    h().clearLogs();
    spawnPlayer(-100, 1.5f);
    // With fewer than two wheels the car must log once and then stay where it is, even under a
    // drive touch.
    car->Wheels.resize(1);
    runSeconds(1);
    EXPECT_EQ(logCount("needs a Body2D and two Wheels"), 1);
    driveRight(1);
    EXPECT_LT(std::fabs(vx()), 0.5f);
}

// The same scripted drive twice in one process gives bitwise the same bodies.
class Determinism : public CarWorld {
   protected:
    // Repeats a ten-second cycle three times: right at second 1, a tap on the car at 4, left at 6,
    // release at 8. Returns six floats for each of the three bodies, the chassis first.
    std::vector<float> scriptedDrive() {
        spawnPlayer(-118, 1.5f);
        for (int second = 0; second < 30; ++second) {
            if (second % 10 == 1) touchBeside(300);
            if (second % 10 == 6) touchBeside(-300);
            if (second % 10 == 8) release();
            if (second % 10 == 4) tapCar();
            runSeconds(1);
        }
        std::vector<float> state;
        for (engine::Body2D* b : {car->CarBody.get(), car->wheelBodies[0].get(), car->wheelBodies[1].get()}) {
            state.insert(state.end(), {b->position().x, b->position().y, b->rotation(), b->velocity().x,
                                       b->velocity().y, b->angularVelocity()});
        }
        return state;
    }
};

TEST_F(Determinism, SameScriptTwiceGivesIdenticalBodies) {
    const std::vector<float> first = scriptedDrive();
    // Tears the world down and builds it again by hand, so the second run starts fresh but in the
    // same process.
    TearDown();
    SetUp();
    const std::vector<float> second = scriptedDrive();
    ASSERT_EQ(first.size(), second.size());
    // Compares bits and not values, so even a difference in the last digit fails. The size check
    // above has to pass first, as memcmp reads the same length from both.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first[0], -100);  // it did drive
}

}  // namespace
}  // namespace vehicletest
