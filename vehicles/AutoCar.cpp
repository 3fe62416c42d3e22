/*
 * Drives a rival car along x according to its distance from the player's car. Start-up finds the
 * body, child objects and wheels, then copies the player's limits. A physics step first picks a
 * move state from speed and distance, then runs the optional roll correction, which can replace
 * that state, and finally applies the forces of whichever state remains. The timers are fields, so
 * they carry over from step to step. Wheel work depends on ready_, which InitCar sets when it
 * reads the wheels.
 */
#include "vehicles/AutoCar.h"

#include <algorithm>
#include <cmath>

#include "core/tools/Collider2DEvent.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "vehicles/CarChassis.h"
#include "vehicles/CarParent.h"
#include "vehicles/CarPush.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

using engine::Collider;
using engine::SceneObject;
using engine::Vec2;

namespace {
float fixedStep() { return static_cast<float>(engine::Time::fixedStep()); }
}  // namespace

// ready_, loggedNoPlayer_ and the two events are not bound here, so they begin at their defaults
// and ready_ has to come from InitCar.
void AutoCar::declareFields(engine::Fields<AutoCar>& f) {
    f("carmovestate", &AutoCar::carmovestate);
    f("enviormentstate", &AutoCar::enviormentstate);
    f("IsLowCar", &AutoCar::IsLowCar);
    f("playerCarRef", &AutoCar::playerCarRef);
    f("playerTransform", &AutoCar::playerTransform);
    f("MassCenter", &AutoCar::MassCenter);
    f("MinAngularVelocity", &AutoCar::MinAngularVelocity);
    f("MaxAngularVelocity", &AutoCar::MaxAngularVelocity);
    f("CarBody", &AutoCar::CarBody);
    f("Wheels", &AutoCar::Wheels);
    f("wheelRadii", &AutoCar::wheelRadii);
    f("wheelBodies", &AutoCar::wheelBodies);
    f("pushActive", &AutoCar::pushActive);
    f("MaxForce", &AutoCar::MaxForce);
    f("MaxSpeed", &AutoCar::MaxSpeed);
    f("ForwardForce", &AutoCar::ForwardForce);
    f("BackForce", &AutoCar::BackForce);
    f("forwardPoint", &AutoCar::forwardPoint);
    f("backPoint", &AutoCar::backPoint);
    f("DragForceSmooth", &AutoCar::DragForceSmooth);
    f("childColliders", &AutoCar::childColliders);
    f("BreakCartimer", &AutoCar::BreakCartimer);
    f("IdleCarTime", &AutoCar::IdleCarTime);
    f("idleBounceTimer", &AutoCar::idleBounceTimer);
    f("AlreadyBreakTime", &AutoCar::AlreadyBreakTime);
    f("slowTimer", &AutoCar::slowTimer);
    f("movingTimer", &AutoCar::movingTimer);
    f("reverseTimer", &AutoCar::reverseTimer);
    f("backWheelTrigger", &AutoCar::backWheelTrigger);
    f("frontWheelTrigger", &AutoCar::frontWheelTrigger);
    f("BackWheelInland", &AutoCar::BackWheelInland);
    f("ForeWheelInland", &AutoCar::ForeWheelInland);
    f("leftSmoke", &AutoCar::leftSmoke);
    f("rightSmoke", &AutoCar::rightSmoke);
    f("LandAngleSumlate", &AutoCar::LandAngleSumlate);
    f("reviseAngleForce", &AutoCar::reviseAngleForce);
    f("reviseMaxAngel", &AutoCar::reviseMaxAngel);
    f("Forcre", &AutoCar::Forcre);
    f("UpMoveForce", &AutoCar::UpMoveForce);
    f("flipFactor", &AutoCar::flipFactor);
    f("DefaultCenter", &AutoCar::DefaultCenter);
    f("InSpring", &AutoCar::InSpring);
    f("UpPs", &AutoCar::UpPs);
    f("Up1Ps", &AutoCar::Up1Ps);
    f("lights_MoveControl", &AutoCar::lights_MoveControl);
    f("particles", &AutoCar::particles);
    f("light_NightControl", &AutoCar::light_NightControl);
    f("light_NightControl2", &AutoCar::light_NightControl2);
    f("coefficient_Speed", &AutoCar::coefficient_Speed);
    f("driverParent", &AutoCar::driverParent);
    f("fixedJoint", &AutoCar::fixedJoint);
    f("isInTitle", &AutoCar::isInTitle);
    f("needIdle", &AutoCar::needIdle);
    f("behindTimer", &AutoCar::behindTimer);
    f("inFrontTimer", &AutoCar::inFrontTimer);
    f("dis_Behind", &AutoCar::dis_Behind);
    f("dis_InFront", &AutoCar::dis_InFront);
    f("timer_Behind", &AutoCar::timer_Behind);
    f("timer_InFront", &AutoCar::timer_InFront);
    f("m_canPlayAudio", &AutoCar::m_canPlayAudio);
    f("aiOvertakeCar1", &AutoCar::aiOvertakeCar1);
    f("aiOvertakeCar2", &AutoCar::aiOvertakeCar2);
    f("carEmoj", &AutoCar::carEmoj);
    f("finish", &AutoCar::finish);
    f("backOnGround", &AutoCar::backOnGround);
    f("frontOnGround", &AutoCar::frontOnGround);
    f("airborne", &AutoCar::airborne);
    f("airTime", &AutoCar::airTime);
    f("airEmotionShown", &AutoCar::airEmotionShown);
    f("bodyOnGround", &AutoCar::bodyOnGround);
    f("rollAngle", &AutoCar::rollAngle);
}

// --- set-up ---------------------------------------------------------------------------------------------

void AutoCar::onStart() {
    CarBody = object().get<engine::Body2D>();
    // Read before InitCar moves the centre of mass to the Masscenter child; afterwards the body's
    // own value would be lost.
    if (CarBody) DefaultCenter = engine::Vec3(CarBody->centerOfMass());
    InitCar();
    CopyPlayerStats();
}

// Returns null when the path matches nothing. Pass required as false for a child that has a
// fallback, so that a miss is not logged as an error.
SceneObject* AutoCar::Child(std::string_view path, bool required) {
    engine::Transform* t = transform().find(path);
    if (!t && required)
        engine::log::error("AutoCar: '" + object().name() + "' has no child " + std::string(path));
    return t ? &t->object() : nullptr;
}

void AutoCar::InitCar() {
    backWheelTrigger = Child("WheelLeft/WheelTriggerLeft");
    frontWheelTrigger = Child("WheelRight/WheelTriggerRight");
    // Cleared first so that a second call does not list colliders twice. Only colliders enabled at
    // this moment are taken, so one that is enabled later is not covered by IgnoreColliders.
    childColliders.clear();
    for (Collider* c : object().getAllInChildren<Collider>())
        if (c->enabled()) childColliders.emplace_back(c);

    MassCenter = Child("Masscenter");
    forwardPoint = Child("Forward");
    backPoint = Child("Backward", false);
    // Backward wins when both names exist, and the error is logged only when neither is found.
    if (!backPoint) backPoint = Child("Back", false);
    if (!backPoint) engine::log::error("AutoCar: '" + object().name() + "' has no child Backward or Back");
    if (!CarBody) engine::log::error("AutoCar: '" + object().name() + "' has no Body2D");
    if (CarBody && MassCenter) CarBody->setCenterOfMass(MassCenter->transform().localPosition().xy());

    // A true value lets the drive, brake and idle methods index wheelBodies[0], the back wheel,
    // and wheelBodies[1], the front one, without checking the size. While it is false
    // onPhysicsStep returns at once, so pacing and roll correction stop too.
    ready_ = ReadWheels(object(), "AutoCar");

    if (SceneObject* s = Child("LeftSmoke")) leftSmoke = s->get<engine::ParticleSystem>();
    if (SceneObject* s = Child("RightSmoke")) rightSmoke = s->get<engine::ParticleSystem>();
    if (UpPs) UpPs->play();
    if (Up1Ps) Up1Ps->play();
    CarChassis::TrackWheelTriggers(*this);
    CarChassis::TrackBodyGround(*this, [](AutoCar& car) { car.CheckRoofLanding(); });
}

// Overwrites the same limits that CopyPlayerStats lowers for a low car, so calling it also undoes
// those cuts. A speedFactor of 4/3 turns a player MaxSpeed of 30 into 40. Without a player the
// present limits stay.
void AutoCar::TakePlayerLimits(float speedFactor) {
    CarParent* player = playerCarRef.get();
    if (!player) return;
    MaxAngularVelocity = player->MaxAngularVelocity;
    MaxForce = player->MaxForce;
    MaxSpeed = player->MaxSpeed * speedFactor;
}

void AutoCar::CopyPlayerStats() {
    CarParent* player = engine::findFirst<CarParent>();
    if (!player) {
        if (!loggedNoPlayer_) engine::log::warning("AutoCar: no CarParent in the scene");
        loggedNoPlayer_ = true;
        return;
    }
    // Must be set before TakePlayerLimits, which reads the player through this reference.
    playerCarRef = player;
    playerTransform = &player->object();
    MinAngularVelocity = player->MinAngularVelocity;
    TakePlayerLimits(1);
    // The cuts are subtracted from the fresh copy, so a player MaxSpeed of 30 leaves 25. Running
    // them before the copy would have no effect.
    if (IsLowCar) {
        MaxAngularVelocity -= 50;
        MaxForce -= 20;
        MaxSpeed -= 5;
    }
}

// --- each physics step and each frame -------------------------------------------------------------------

void AutoCar::onPhysicsStep() {
    if (!ready_ || !CarBody) return;
    // The order matters: CheckStuck picks the state, ReviseLandAngle may turn it into BreakDown,
    // and UpdateMoveState acts on the result. With UpdateMoveState earlier, a car that has just
    // been found overturned would get one more step of drive.
    CheckStuck();
    if (LandAngleSumlate) ReviseLandAngle(GetRollAngle());
    UpdateMoveState();
    // The ratio is full at a speed of 8: 4 gives 0.5, and 12 is clamped to 1. Direction is
    // dropped, so reversing counts the same.
    coefficient_Speed = engine::math::clamp01(std::fabs(Vx()) * 0.125f);
}

void AutoCar::onFrame() { UpdateAirEmotion(); }

void AutoCar::UpdateAirEmotion() {
    // StartIdle is passed as ground contact whatever the wheel flags say, so the bounces at the
    // start do not count as a jump.
    UpdateAir(backOnGround || frontOnGround || carmovestate == AutoCarMoveState::StartIdle, object(),
              "AutoCar");
}

// Runs from the body-ground callback set in InitCar. It asks for the bad emotion only if the car
// was airborne and is nearly upside down: a roll of 170 or -150 qualifies, 130 does not.
void AutoCar::CheckRoofLanding() {
    rollAngle = GetRollAngle();
    if ((rollAngle > 145 || rollAngle < -145) && airborne && !finish) RequestEmotion(EmojState::bad, 0);
}

void AutoCar::RequestEmotion(EmojState state, int face) { AskEmotion(state, face, object(), "AutoCar"); }

// The waiting states, BreakDown, LoseControl and title mode bypass the stuck timers and go
// straight to DecideMoveState, which itself leaves some of them unchanged.
void AutoCar::CheckStuck() {
    const auto s = carmovestate;
    if (s == AutoCarMoveState::BreakDown || s == AutoCarMoveState::Idle || s == AutoCarMoveState::StartIdle ||
        s == AutoCarMoveState::LoseControl || isInTitle) {
        DecideMoveState();
        return;
    }
    const float vx = Vx();
    // The slow band is lopsided and excludes its ends: 0 and -4 count as slow, 2 and -5 as moving.
    // Each side clears the other's timer, so crossing over starts the count afresh.
    if (vx > -5 && vx < 2) {
        movingTimer = 0;
        slowTimer += fixedStep();
        if (slowTimer >= 3 && enviormentstate != AutoCarEnvironment::UpRode)
            carmovestate = AutoCarMoveState::LeftMove;
    } else {
        slowTimer = 0;
        movingTimer += fixedStep();
        // The timer is not cleared here, so once it reaches 3 seconds the pacing is decided again
        // on every further moving step.
        if (movingTimer >= 3) DecideMoveState();
    }
}

// BreakDown, StartIdle and LoseControl are never left through this method; the first two end in
// HandleBreakDown and StartIdleUpdate.
void AutoCar::DecideMoveState() {
    if (!playerTransform) return;
    const auto s = carmovestate;
    if (s == AutoCarMoveState::BreakDown || s == AutoCarMoveState::StartIdle ||
        s == AutoCarMoveState::LoseControl)
        return;
    const float d = GetDistanceToPlayer();
    if (!isInTitle) {
        // Distances between the bands, such as 15 or -18, match no branch and keep the current
        // state, which avoids flickering at a border. A rival at x 100 with the player at 130 has
        // d = -30 and gets AddSpeed. The test for 50 must precede the one for 20, or d = 60 would
        // only reduce speed.
        if (d >= -10 && d <= 10)
            carmovestate = AutoCarMoveState::Normal;
        else if (d < -23)
            carmovestate = AutoCarMoveState::AddSpeed;
        else if (d > 50)
            carmovestate = AutoCarMoveState::Idle;
        else if (d > 20)
            carmovestate = AutoCarMoveState::ReduceSpeed;
        reverseTimer = 0;
        return;
    }
    if (needIdle) {
        carmovestate = AutoCarMoveState::Idle;
        return;
    }
    // The first speed-up of a low car replaces its lowered limits and clears IsLowCar, so
    // speedFactor has no effect on later speed-ups.
    auto speedUp = [this](float speedFactor) {
        if (IsLowCar) {
            TakePlayerLimits(speedFactor);
            IsLowCar = false;
        }
        carmovestate = AutoCarMoveState::AddSpeed;
        behindTimer = 0;
        inFrontTimer = 0;
    };
    auto slowDown = [this] {
        carmovestate = AutoCarMoveState::ReduceSpeed;
        behindTimer = 0;
        inFrontTimer = 0;
    };
    // In title mode a gap beyond the limit switches at once, while a smaller one must first add up
    // to the timer. d is negative here, so with dis_Behind = -20 a d of -25 switches now and -8
    // waits for timer_Behind seconds. The side in front mirrors this.
    if (d < 0 && s != AutoCarMoveState::AddSpeed) {
        if (d < dis_Behind) {
            speedUp(1);
        } else {
            behindTimer += fixedStep();
            if (behindTimer >= timer_Behind) speedUp(4.f / 3.f);
        }
    } else if (d > 0 && s != AutoCarMoveState::ReduceSpeed) {
        if (d > dis_InFront) {
            slowDown();
        } else {
            inFrontTimer += fixedStep();
            if (inFrontTimer >= timer_InFront) slowDown();
        }
    }
}

// With MaxSpeed 30 and MaxForce 100, Normal pushes with 100 up to speed 25, AddSpeed with 120 up
// to 38 and ReduceSpeed with 80 up to 22. The cap only ends the push; a faster car coasts down to
// it.
void AutoCar::UpdateMoveState() {
    switch (carmovestate) {
        case AutoCarMoveState::Normal:
            DriveRight(MaxSpeed - 5, MaxForce);
            break;
        case AutoCarMoveState::AddSpeed:
            DriveRight(MaxSpeed + 8, MaxForce + 20);
            break;
        case AutoCarMoveState::ReduceSpeed:
            DriveRight(MaxSpeed - 8, MaxForce - 20);
            break;
        case AutoCarMoveState::LeftMove:
            DriveBack();
            break;
        case AutoCarMoveState::BreakDown:
            HandleBreakDown();
            break;
        case AutoCarMoveState::Idle:
            HandleIdle();
            break;
        case AutoCarMoveState::StartIdle:
            StartIdleUpdate();
            break;
        case AutoCarMoveState::LoseControl:
            Brake(true);
            break;
    }
}

// --- force primitives -----------------------------------------------------------------------------------

float AutoCar::Vx() const { return CarChassis::Vx(CarBody.get()); }

Vec2 AutoCar::Up() const { return CarChassis::Up(object()); }

void AutoCar::AddPair(SceneObject* point, engine::Body2D* wheel, Vec2 chassisForce) {
    CarChassis::AddPair(CarBody.get(), point, wheel, chassisForce);
}

void AutoCar::TorqueWheels(float force) { TorqueEachWheel(force, object(), "AutoCar"); }

// Rolling right is negative wheel spin, so the spin limits are compared with their signs turned.
// The back wheel is the gauge for all wheels.
void AutoCar::DriveRight(float speedCap, float force) {
    if (!ready_) return;
    engine::Body2D* back = wheelBodies[0].get();
    engine::Body2D* front = wheelBodies[1].get();
    if (!back || !front) return;
    if (back->angularVelocity() < -MaxAngularVelocity || Vx() >= speedCap) return;
    if (!BackWheelInland && !ForeWheelInland) force *= 0.5f;
    // Too slow a spin is set outright instead of being built up by torque: with a minimum of 200,
    // a back wheel at -50 puts the wheels at -200.
    if (back->angularVelocity() > -MinAngularVelocity)
        for (auto& w : wheelBodies)
            if (w) w->setAngularVelocity(-MinAngularVelocity);
    if (ForeWheelInland) AddPair(forwardPoint.get(), front, Up() * ForwardForce);
    TorqueWheels(-force);
}

// Mirrors DriveRight with positive spin, the front wheel as gauge and the lift at the back. After
// more than 5 seconds the state returns to Normal, but this step still completes its reverse push.
void AutoCar::DriveBack() {
    if (!ready_) return;
    reverseTimer += fixedStep();
    if (reverseTimer > 5) {
        carmovestate = AutoCarMoveState::Normal;
        reverseTimer = 0;
    }
    engine::Body2D* back = wheelBodies[0].get();
    engine::Body2D* front = wheelBodies[1].get();
    if (!back || !front) return;
    if (front->angularVelocity() > MaxAngularVelocity || Vx() <= -MaxSpeed) return;
    float force = MaxForce;
    if (!BackWheelInland && !ForeWheelInland) force *= 0.5f;
    if (front->angularVelocity() < MinAngularVelocity)
        for (auto& w : wheelBodies)
            if (w) w->setAngularVelocity(MinAngularVelocity);
    if (BackWheelInland) AddPair(backPoint.get(), back, Up() * BackForce);
    TorqueWheels(force);
}

void AutoCar::Brake(bool lockWheels) {
    if (!ready_) return;
    FreezeWheelRotation(lockWheels);
    const float vx = Vx();
    const Vec2 drag = Up() * (-std::fabs(vx) * DragForceSmooth);
    // The force acts at the leading end, and only if that wheel is on the ground. It grows with
    // speed: vx = 10 with DragForceSmooth 3 gives 30 against the car's up direction. Between -2
    // and 2 there is none.
    if (vx <= -2 && BackWheelInland)
        AddPair(backPoint.get(), wheelBodies[0].get(), drag);
    else if (vx >= 2 && ForeWheelInland)
        AddPair(forwardPoint.get(), wheelBodies[1].get(), drag);
}

void AutoCar::HandleIdle() {
    if (!ready_) return;
    // The bounce waits until the car has nearly stopped on both wheels; until then the timer
    // stands still.
    if (std::fabs(Vx()) > 0.5f || !BackWheelInland || !ForeWheelInland) return;
    idleBounceTimer += fixedStep();
    // The small tolerance absorbs rounding in the summed steps, which could otherwise end just
    // under 0.5 and delay the bounce by a step.
    if (idleBounceTimer < 0.5f - 1e-4f) return;
    idleBounceTimer = 0;
    AddPair(backPoint.get(), wheelBodies[0].get(), Up() * (-8.f * DragForceSmooth));
}

// The way out of BreakDown: the car must have rolled back to within 30 degrees of level, well
// inside the 120 at which recovery begins.
void AutoCar::HandleBreakDown() {
    const float roll = GetRollAngle();
    if (roll >= -30 && roll <= 30) carmovestate = AutoCarMoveState::Normal;
}

void AutoCar::StartIdleUpdate() {
    if (!ready_) return;
    idleBounceTimer += fixedStep();
    if (idleBounceTimer >= 0.5f - 1e-4f) {
        idleBounceTimer = 0;
        AddPair(backPoint.get(), wheelBodies[0].get(), Up() * (-8.f * DragForceSmooth));
    }
    CarParent* player = playerCarRef.get();
    if (!player) return;
    const float playerVx = player->CarBody ? player->CarBody->velocity().x : 0.f;
    // The rival leaves when the player is faster than 10 or more than 5 ahead. Leaving StartIdle
    // ends calls to this method, so the lights, particles and event fire once per start.
    if (playerVx > 10 || GetDistanceToPlayer() < -5) {
        carmovestate = AutoCarMoveState::Normal;
        for (auto& light : lights_MoveControl)
            if (light) light->setActive(true);
        for (auto& ps : particles)
            if (ps) ps->play();
        action_StartMove();
    }
}

// Torque opposes the roll for large angles: n = 70 gives -70, and n = 100 is limited to -80. From
// -15 to 15 there is none, unless LevelInAir supplies its own, which then is the whole correction.
LandCorrection AutoCar::ComputeLandAngle(float n) {
    LandCorrection c;
    if (n <= -120 || n >= 120) {
        FlipRecovery(n, c);
        return c;
    }
    // Reached only when the car is no longer on its roof, so the next overturn has to wait the
    // full delay again.
    BreakCartimer = 0;
    if (LevelInAir(n, c.torque)) return c;
    if (n > 15 && n < 55) {
        c.torque = -15;
    } else if (n >= 55) {
        c.torque = -std::min(80.f, n);
    } else if (n > -55 && n < -15) {
        flipFactor = 0.5f;
        c.torque = -15;
    } else if (n <= -55) {
        c.torque = -std::max(flipFactor * -80.f, n);
    }
    // Past 90 degrees the car also gets a push along its own y axis, on top of the torque chosen
    // above.
    if (n > 90 || n < -90) {
        c.push = true;
        c.localPush = {0, -Forcre * flipFactor};
    }
    return c;
}

// Acts only on a car that has almost stopped sliding. BreakDown is set at once, but the lift and
// torque start after about 1.2 seconds and repeat each step until the roll leaves the roof range.
// A roll of 170 gives a torque of -204; scaling the lift by mass makes it equally strong for light
// and heavy cars.
void AutoCar::FlipRecovery(float n, LandCorrection& out) {
    if (std::fabs(Vx()) > 1.5f) return;
    carmovestate = AutoCarMoveState::BreakDown;
    BreakCartimer += fixedStep();
    if (BreakCartimer < 1.2f - 1e-4f || !CarBody) return;
    out.worldForce = {0, CarBody->mass() * 15.f};
    out.torque = n * -1.2f;
}

void AutoCar::ReviseLandAngle(float roll) {
    LandCorrection c = ComputeLandAngle(roll);
    if (!CarBody) return;
    if (c.torque != 0) CarBody->addTorque(c.torque);
    if (c.push) CarBody->addLocalForce(c.localPush);
    if (c.worldForce.x != 0 || c.worldForce.y != 0) CarBody->addForce(c.worldForce);
}

// --- operations for other components --------------------------------------------------------------------

void AutoCar::IgnoreColliders(bool ignore, const std::vector<Collider*>& others) {
    CarChassis::IgnoreColliders(childColliders, ignore, others);
}

// Hands over a Ref instead of a bare pointer, since the routine runs across later steps.
engine::Routine AutoCar::PushRoutine(float seconds, Vec2 force) {
    return carPushSteps<AutoCar>(engine::Ref<AutoCar>(this), seconds, force);
}

void AutoCar::PlayBrakeDust() {
    if (std::fabs(Vx()) <= 8) return;
    // The isStopped test lets this be called repeatedly without restarting dust that is still
    // playing.
    if (BackWheelInland && leftSmoke && leftSmoke->isStopped()) leftSmoke->play();
    if (ForeWheelInland && rightSmoke && rightSmoke->isStopped()) rightSmoke->play();
}

void AutoCar::FreezeWheelRotation(bool freeze) {
    for (auto& w : wheelBodies)
        if (w) w->setFreezeRotation(freeze);
}

void AutoCar::SetPacing(float disBehind, float disInFront, float timerBehind, float timerInFront) {
    dis_Behind = disBehind;
    dis_InFront = disInFront;
    timer_Behind = timerBehind;
    timer_InFront = timerInFront;
}

// Negative means the rival is behind. The 0 without a player falls in the Normal band of
// DecideMoveState.
float AutoCar::GetDistanceToPlayer() const {
    SceneObject* player = playerTransform.get();
    return player ? transform().position().x - player->transform().position().x : 0.f;
}

float AutoCar::GetRollAngle() const { return CarChassis::RollAngle(object()); }

}  // namespace game
