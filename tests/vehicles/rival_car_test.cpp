/*
 * Drives the computer-controlled rival through its states in a simulated world and checks the
 * distances, times, speeds and forces at which it acts. The fixture tests spawn cars, step the
 * world and read the rival's state afterwards; the pacing table runs no frames and calls
 * DecideMoveState directly. The distance to the player is positive while the rival is ahead and
 * negative while it is behind. Loop lengths are written as seconds times 50 frames, so 25 * 50
 * frames stand for 25 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/Gauges.h"

namespace vehicletest {
namespace {

using game::AutoCarMoveState;
using game::CarMoveState;

class RivalCar : public CarWorld {
   protected:
    static float rx(const game::AutoCar* r) { return r->transform().position().x; }
    static float rvx(const game::AutoCar* r) { return r->CarBody->velocity().x; }
    // Centred at y 3 with a height of 6, so the wall stands from y 0 to y 6.
    static engine::SceneObject* wall(float x) {
        engine::SceneObject* o = engine::createObject("Wall");
        o->transform().setPosition({x, 3, 0});
        o->add<engine::BoxCollider>()->setSize({1, 6});
        return o;
    }
};

TEST_F(RivalCar, KeepsItsDistanceToThePlayer) {
    spawnPlayer(-118, 1.5f);
    game::AutoCar* rival = spawnRival(-118, 1.5f);
    runSeconds(2);
    ASSERT_EQ(rival->carmovestate, AutoCarMoveState::StartIdle);
    const float startX = rx(rival);
    car->SetMoveState(CarMoveState::AutoMove);
    // It waits until the player leads by more than 5 or drives faster than 10.
    bool leaveAllowed = false;
    int frames = 0;
    // The counter rises once per waiting frame and not on the pass that sees the new state, so it
    // equals the frames spent waiting. The limit of 500 ends the loop if the rival never leaves.
    while (rival->carmovestate == AutoCarMoveState::StartIdle && frames++ < 500) {
        EXPECT_LT(std::fabs(rx(rival) - startX), 0.05f);
        // Sampled before the step, so after the loop it holds the condition as it was just before
        // the frame in which the rival left.
        leaveAllowed = vx() > 10 || rival->GetDistanceToPlayer() < -5;
        runFrames(1);
    }
    EXPECT_TRUE(leaveAllowed);
    EXPECT_EQ(rival->carmovestate, AutoCarMoveState::Normal);
    // Both cruise.
    runSeconds(15 - frames * kDt);
    // Taken 15 s after the player began to drive, because the frames spent waiting were subtracted
    // from the run before it.
    const float d0 = rival->GetDistanceToPlayer();
    float dMin = d0, dMax = d0;
    for (int i = 0; i < 25 * 50; ++i) {
        runFrames(1);
        const float d = rival->GetDistanceToPlayer();
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
        ASSERT_GT(rvx(rival), 8) << "at frame " << i;
    }
    EXPECT_GE(dMin, -30);
    EXPECT_LE(dMax, 10);
    // The two bounds above would also accept a rival that swings to and fro between them; the
    // small spread demands a steady gap.
    EXPECT_LT(dMax - dMin, 3);
    // The player stops: the rival passes, slows down by distance, idles and rolls to rest.
    car->SetMoveState(CarMoveState::Normal);
    bool sawReduce = false, sawIdle = false;
    for (int i = 0; i < 30 * 50; ++i) {
        // Kept from before the step so that an idle frame can be checked for any gain in speed.
        const float speed = rvx(rival);
        runFrames(1);
        const float d = rival->GetDistanceToPlayer();
        // The half unit left out at 20 and at 50 skips frames near the switching distances, where
        // the state may have been decided before the car moved on.
        if (d > 20.5f && d < 49.5f && rival->carmovestate != AutoCarMoveState::Idle) {
            EXPECT_EQ(rival->carmovestate, AutoCarMoveState::ReduceSpeed) << d;
            sawReduce = true;
        }
        if (d > 50.5f) {
            EXPECT_EQ(rival->carmovestate, AutoCarMoveState::Idle) << d;
            EXPECT_LE(rvx(rival), speed + 0.01f) << "driven while idle";
            sawIdle = true;
        }
    }
    // The checks in the loop pass without testing anything if the rival never reaches those
    // distances, so both flags must have been set.
    EXPECT_TRUE(sawReduce && sawIdle);
    EXPECT_LT(std::fabs(rvx(rival)), 1);  // only the chassis drag slows a free-rolling car
    // The player drives again, in a faster car: an equal one (spin-limited to about 12 m/s) never closes on a
    // rival that slows down only to 22 m/s.
    car->MaxAngularVelocity = 1600;
    car->SetMoveState(CarMoveState::AutoMove);
    bool normal = false;
    for (int i = 0; i < 30 * 50 && !normal; ++i) {
        runFrames(1);
        normal = rival->GetDistanceToPlayer() <= 10 && rival->carmovestate == AutoCarMoveState::Normal;
    }
    EXPECT_TRUE(normal);
}

TEST(RivalPacing, DecideMoveStateTable) {
    engine::Headless h;
    engine::SceneObject* player = engine::createObject("Player");
    auto* playerCar = player->add<game::CarParent>();
    playerCar->setEnabled(false);
    auto* rival = engine::createObject("Rival")->add<game::AutoCar>();
    rival->setEnabled(false);
    // No frame runs in this test, so the player references are filled in by hand and each state
    // change comes from a DecideMoveState call below.
    rival->playerCarRef = playerCar;
    rival->playerTransform = player;
    using S = AutoCarMoveState;
    struct Race {
        S from;
        float d;
        S to;
    };
    // The result depends on the current state as well as the distance: at 15 a Normal rival stays
    // Normal and an Idle one stays Idle. AddSpeed likewise holds at -15 and ends at 0. The last
    // three rows are states that the distance must not change.
    for (const Race& r :
         {Race{S::Normal, 15, S::Normal}, Race{S::Normal, 25, S::ReduceSpeed}, Race{S::Normal, 60, S::Idle},
          Race{S::AddSpeed, 0, S::Normal}, Race{S::Normal, -30, S::AddSpeed},
          Race{S::AddSpeed, -15, S::AddSpeed}, Race{S::Idle, 55, S::Idle}, Race{S::Idle, 15, S::Idle},
          Race{S::Idle, 30, S::ReduceSpeed}, Race{S::Idle, -5, S::Normal},
          Race{S::StartIdle, 0, S::StartIdle}, Race{S::BreakDown, 30, S::BreakDown},
          Race{S::LoseControl, -30, S::LoseControl}}) {
        rival->carmovestate = r.from;
        // A non-zero start value makes the reset visible. It is expected even where the state
        // stays the same, as in Normal at 15, but is not checked for the three states that
        // distance leaves alone.
        rival->reverseTimer = 2;
        rival->transform().setPosition({r.d, 0, 0});
        rival->DecideMoveState();
        EXPECT_EQ(rival->carmovestate, r.to) << "d " << r.d;
        if (r.from != S::StartIdle && r.from != S::BreakDown && r.from != S::LoseControl) {
            EXPECT_EQ(rival->reverseTimer, 0);
        }
    }

    // The title pacing: at once beyond the distances, otherwise after the times; never back to Normal.
    playerCar->MaxSpeed = 30;
    playerCar->MaxForce = 50;
    playerCar->MaxAngularVelocity = 1000;
    rival->isInTitle = true;
    rival->SetPacing(-4, 4, 0.09f, 0.09f);
    struct Title {
        float d;
        bool low;
        int calls;
        S to;
        float maxSpeed;  // for a low car
    };
    // At a step of 0.02 s, four calls at -2 add up to 0.08 s, still below the limit of 0.09, and
    // the fifth reaches 0.10 and switches. At -5 the rival is beyond -4 and switches on the first
    // call. At 0 neither timer may run out, even after ten calls.
    for (const Title& t : {Title{-5, true, 1, S::AddSpeed, 30}, Title{-2, true, 4, S::Normal, 25},
                           Title{-2, true, 5, S::AddSpeed, 40}, Title{5, false, 1, S::ReduceSpeed, 0},
                           Title{2, false, 5, S::ReduceSpeed, 0}, Title{0, false, 10, S::Normal, 0}}) {
        rival->carmovestate = S::Normal;
        // Time gathered in one row would otherwise shorten the wait in the next.
        rival->behindTimer = rival->inFrontTimer = 0;
        rival->IsLowCar = t.low;
        rival->MaxSpeed = 25;
        rival->transform().setPosition({t.d, 0, 0});
        for (int i = 0; i < t.calls; ++i) rival->DecideMoveState();
        EXPECT_EQ(rival->carmovestate, t.to) << "d " << t.d << " calls " << t.calls;
        if (t.low) {
            EXPECT_FLOAT_EQ(rival->MaxSpeed, t.maxSpeed) << "d " << t.d;
            // Switching to AddSpeed also ends the low car status, which is why each row sets it
            // again.
            EXPECT_EQ(rival->IsLowCar, t.to != S::AddSpeed);
        }
    }
    // The last row left the rival at distance 0 in Normal, so the change to Idle comes from this
    // flag alone.
    rival->needIdle = true;
    rival->DecideMoveState();
    EXPECT_EQ(rival->carmovestate, S::Idle);
}

// The rival is shut in between two walls while the player waits beyond them. On Land it must
// switch to LeftMove after about 3 s and hold that for about 5 s; on UpRode it must never do so
// within the 12 s.
TEST_F(RivalCar, BacksUpWhenStuckButNotUphill) {
    struct Row {
        game::AutoCarEnvironment env;
        bool backsUp;
    };
    for (const Row& r :
         {Row{game::AutoCarEnvironment::Land, true}, Row{game::AutoCarEnvironment::UpRode, false}}) {
        // Both rows use the same places, so the cars of the previous row have to be gone before
        // new ones are spawned there.
        for (engine::SceneObject* o : engine::findAllWithTag("AutoPlayer")) engine::destroyNow(o);
        if (car) engine::destroyNow(&car->object());
        spawnPlayer(-84, 1.5f);  // beyond the walls, so the rival leaves the start
        // The player at -84 leads by 6, more than the 5 that releases a waiting rival.
        game::AutoCar* rival = spawnRival(-90, 1.5f);
        engine::SceneObject* front = wall(-86.5f);
        engine::SceneObject* back = wall(-93.5f);
        rival->enviormentstate = r.env;
        // -1 means not seen yet. It also makes the checks fail by themselves: without a return to
        // Normal the difference below is negative.
        double leftAt = -1, normalAgainAt = -1;
        for (int i = 0; i < 12 * 50; ++i) {
            runFrames(1);
            const double t = i * kDt;
            if (rival->carmovestate == AutoCarMoveState::LeftMove && leftAt < 0) leftAt = t;
            if (leftAt >= 0 && normalAgainAt < 0 && rival->carmovestate == AutoCarMoveState::Normal)
                normalAgainAt = t;
        }
        if (r.backsUp) {
            EXPECT_GT(leftAt, 2.9);
            EXPECT_GE(normalAgainAt - leftAt, 4.99);  // the step that set LeftMove backed up already
        } else {
            EXPECT_LT(leftAt, 0);
        }
        engine::destroyNow(front);
        engine::destroyNow(back);
    }
}

TEST_F(RivalCar, HopsUprightFromItsRoof) {
    game::AutoCar* rival = spawnRival(-60, 2.2f, 180);
    bool breakDown = false, upright = false;
    double liftedAt = -1;
    for (int i = 0; i < 6 * 50 && !upright; ++i) {
        runFrames(1);
        breakDown = breakDown || rival->carmovestate == AutoCarMoveState::BreakDown;
        // Frame i has already run here, so the time is one step short: at 0.02 s a step, 1.2 s is
        // complete after 60 frames, when i is 59 and i * kDt is 1.18. That is the lower bound used
        // below.
        if (liftedAt < 0 && rival->BreakCartimer >= 1.2f) liftedAt = i * kDt;
        // Normal counts only after a BreakDown has been seen, so the state before the fall was
        // noticed cannot end the loop.
        upright = breakDown && rival->carmovestate == AutoCarMoveState::Normal &&
                  std::fabs(rival->GetRollAngle()) <= 30;
    }
    EXPECT_TRUE(breakDown);
    EXPECT_GE(liftedAt, 1.18);
    EXPECT_TRUE(upright);
    // No player is spawned in this test, and its absence may be logged only once over the whole
    // run.
    EXPECT_EQ(logCount("AutoCar: no CarParent in the scene"), 1);
}

TEST_F(RivalCar, ThreeCarsAtOneStartNeitherPushNorTouchEachOther) {
    spawnPlayer(-118, 1.5f);
    std::vector<game::AutoCar*> rivals{spawnRival(-118, 1.5f), spawnRival(-118, 1.5f)};
    // The callbacks look up what touched a wheel trigger in this set, so the ground and other
    // scenery are not counted.
    std::set<const engine::SceneObject*> cars{&car->object(), &rivals[0]->object(), &rivals[1]->object()};
    int foreign = 0;
    auto watch = [&](engine::SceneObject* root) {
        for (const char* path : {"WheelLeft/WheelTriggerLeft", "WheelRight/WheelTriggerRight"}) {
            engine::SceneObject* trigger = &root->transform().find(path)->object();
            // The root is captured by value because it is a parameter of watch, which has returned
            // by the time the event fires; the counter and the set are captured by reference and
            // outlive the run below.
            game::Collider2DEvent::Get(trigger)->Event_TriggerStay2D.add(
                [&, root](engine::SceneObject*, engine::Collider* other) {
                    const engine::SceneObject* top = &other->transform().root().object();
                    foreign += top != root && cars.count(top);
                });
        }
    };
    for (const engine::SceneObject* c : cars) watch(const_cast<engine::SceneObject*>(c));
    runSeconds(3);
    EXPECT_EQ(foreign, 0);
    EXPECT_NEAR(x(), -118, 0.1f);
    for (game::AutoCar* r : rivals) {
        EXPECT_NEAR(rx(r), -118, 0.1f);
        // The cars must ignore one another but not the ground.
        EXPECT_TRUE(r->BackWheelInland && r->ForeWheelInland);
    }
}

TEST_F(RivalCar, SpeedCapsForcesAndCoefficient) {
    // Without gravity the cars spawned at height 50 stay in the air, so nothing but the drive
    // changes the spin of their wheels.
    engine::Physics::setGravity({0, 0});
    spawnPlayer(-118, 1.5f);
    car->MaxSpeed = 30;
    game::AutoCar* normal = spawnRival(0, 50);
    game::AutoCar* low = spawnRival(20, 50);
    low->IsLowCar = true;
    runFrames(2);
    EXPECT_FLOAT_EQ(normal->MaxSpeed, 30);
    EXPECT_FLOAT_EQ(low->MaxSpeed, 25);
    EXPECT_FLOAT_EQ(low->MaxForce, 30);
    EXPECT_FLOAT_EQ(low->MaxAngularVelocity, 950);
    // Each pair of rows sits 0.1 below and above a cap. For Normal the cap is 5 under MaxSpeed, 25
    // for 30 and 20 for 25; for AddSpeed it is 8 over, 38, and for ReduceSpeed 8 under, 22.
    struct Row {
        game::AutoCar* rival;
        AutoCarMoveState state;
        float vx;
        float force;  // 0: above the cap, no torque
    };
    using S = AutoCarMoveState;
    for (const Row& r : {Row{normal, S::Normal, 24.9f, 50}, Row{normal, S::Normal, 25.1f, 0},
                         Row{normal, S::AddSpeed, 37.9f, 70}, Row{normal, S::AddSpeed, 38.1f, 0},
                         Row{normal, S::ReduceSpeed, 21.9f, 30}, Row{normal, S::ReduceSpeed, 22.1f, 0},
                         Row{low, S::Normal, 19.9f, 30}, Row{low, S::Normal, 20.1f, 0}}) {
        r.rival->carmovestate = r.state;
        r.rival->movingTimer = 0;
        r.rival->CarBody->setVelocity({r.vx, 0});
        for (auto& w : r.rival->wheelBodies) {
            w->setVelocity({r.vx, 0});
            // A wheel with frozen rotation could not react to torque, and angular drag would add a
            // change of its own to the one being measured.
            w->setFreezeRotation(false);
            w->setAngularDrag(0);
            w->setAngularVelocity(-400);
        }
        runFrames(1);
        const float dOmega = r.rival->wheelBodies[0]->angularVelocity() + 400;
        // In the air the force is halved; the wheel's inertia is 0.49 kg m^2.
        const float expected = -(r.force * 0.5f / 0.7f) / 0.49f * 0.02f * 57.29578f;
        // A force of 50 gives 25 / 0.7 / 0.49 = 72.9 rad/s^2, which over 0.02 s is 83.5 degrees
        // per second, with a tolerance of 3 + 4.2. With force 0 only the fixed 3 remains.
        EXPECT_NEAR(dOmega, expected, 3 + std::fabs(expected) * 0.05f) << int(r.state) << " vx " << r.vx;
    }
    normal->CarBody->setVelocity({8, 0});
    runFrames(1);
    EXPECT_NEAR(normal->coefficient_Speed, 1, 0.02f);
}

// A bare component that runs the push routine, so that the routine can be cut off by destroying
// its host while the rival lives on.
class PushHost : public engine::ComponentT<PushHost> {};

TEST_F(RivalCar, PushClearsWhenStoppedAndAMissingEmotionHolderIsLoggedOnce) {
    game::AutoCar* rival = spawnRival(-60, 1.5f);
    runFrames(2);
    auto* host = engine::createObject("Host")->add<PushHost>();
    host->startRoutine(rival->PushRoutine(1, {10, 0}));
    runFrames(2);
    EXPECT_TRUE(rival->pushActive);
    host->startRoutine(rival->PushRoutine(1, {10, 0}));  // one at a time
    engine::destroy(&host->object());
    runFrames(1);
    // The routine was stopped from outside before it could finish, yet the flag has to be cleared,
    // or no later push could start.
    EXPECT_FALSE(rival->pushActive);

    rival->carEmoj = nullptr;
    rival->carmovestate = AutoCarMoveState::Normal;
    // Two falls from height 60 give two occasions for an emotion request, while the message is
    // expected once.
    for (int drop = 0; drop < 2; ++drop) {
        rival->transform().setPosition({-60, 60, 0});
        runSeconds(3);
    }
    EXPECT_EQ(logCount("has no emotion manager; request skipped"), 1);
}

TEST_F(RivalCar, AutoBatteryFollowsTheRivalsSpeed) {
    game::AutoCar* rival = spawnRival(-60, 1.5f);
    auto* gauge = rival->transform().find("Gauge")->object().get<game::AutoBattery>();
    runSeconds(1);
    EXPECT_EQ(gauge->transform().localScale(), engine::Vec3(0, 3.68f, 1));
    rival->CarBody->setVelocity({9, 0});
    // The wheels get the chassis speed too, since slower wheels would hold it back during the
    // frame.
    for (auto& w : rival->wheelBodies) w->setVelocity({9, 0});
    runFrames(1);
    EXPECT_GT(gauge->transform().localScale().x, 0);
}

}  // namespace
}  // namespace vehicletest
