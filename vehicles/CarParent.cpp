/*
 * Runs the player's car as a state machine driven by the physics step. onStart finds the border
 * and the camera, then InitCar collects the body, wheels and triggers and sets ready_, without
 * which the step does nothing. Each step corrects the roll, then UpdateMoveState runs the handler
 * for carmovestate, which turns the wheels and pushes the chassis. Trigger callbacks keep the
 * ground flags those handlers read. States change through SetMoveState, which also switches
 * lights, particles and the move events.
 */
#include "vehicles/CarParent.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/Collider2DEvent.h"
#include "core/tools/MgrTool.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/data/asset.h"
#include "platform/input/finger_down_detector.h"
#include "platform/input/finger_up_detector.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarChassis.h"
#include "vehicles/CarPush.h"
#include "vehicles/Gauges.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

using engine::Collider;
using engine::SceneObject;
using engine::Vec2;

void CarParent::declareFields(engine::Fields<CarParent>& f) {
    f("carmovestate", &CarParent::carmovestate);
    f("enviormentstate", &CarParent::enviormentstate);
    f("MassCenter", &CarParent::MassCenter);
    f("MinAngularVelocity", &CarParent::MinAngularVelocity);
    f("MaxAngularVelocity", &CarParent::MaxAngularVelocity);
    f("CarBody", &CarParent::CarBody);
    f("Wheels", &CarParent::Wheels);
    f("wheelRadii", &CarParent::wheelRadii);
    f("wheelBodies", &CarParent::wheelBodies);
    f("pushActive", &CarParent::pushActive);
    f("driveZoom", &CarParent::driveZoom);
    f("driveZoomSmooth", &CarParent::driveZoomSmooth);
    f("MaxForce", &CarParent::MaxForce);
    f("MaxSpeed", &CarParent::MaxSpeed);
    f("ForwardForce", &CarParent::ForwardForce);
    f("BackForce", &CarParent::BackForce);
    f("ForwardPoint", &CarParent::ForwardPoint);
    f("BackPoint", &CarParent::BackPoint);
    f("DragForceSmooth", &CarParent::DragForceSmooth);
    f("childColliders", &CarParent::childColliders);
    f("BreakCartimer", &CarParent::BreakCartimer);
    f("IdleCarTime", &CarParent::IdleCarTime);
    f("idleBounceTimer", &CarParent::idleBounceTimer);
    f("AlreadyBreakTime", &CarParent::AlreadyBreakTime);
    f("backWheelTrigger", &CarParent::backWheelTrigger);
    f("frontWheelTrigger", &CarParent::frontWheelTrigger);
    f("BackWheelInland", &CarParent::BackWheelInland);
    f("ForeWheelInland", &CarParent::ForeWheelInland);
    f("leftSmoke", &CarParent::leftSmoke);
    f("rightSmoke", &CarParent::rightSmoke);
    f("followCamera", &CarParent::followCamera);
    f("leftBorder", &CarParent::leftBorder);
    f("LandAngleSumlate", &CarParent::LandAngleSumlate);
    f("reviseAngleForce", &CarParent::reviseAngleForce);
    f("reviseMaxAngel", &CarParent::reviseMaxAngel);
    f("Forcre", &CarParent::Forcre);
    f("UpMoveForce", &CarParent::UpMoveForce);
    f("flipTorqueFactor", &CarParent::flipTorqueFactor);
    f("flipForceFactor", &CarParent::flipForceFactor);
    f("jumpReady", &CarParent::jumpReady);
    f("DefaultCenter", &CarParent::DefaultCenter);
    f("UpPs", &CarParent::UpPs);
    f("Up1Ps", &CarParent::Up1Ps);
    f("_Battery", &CarParent::_Battery);
    f("driveSounds", &CarParent::driveSounds)
        .names(engine::NameKind::Resource, "Audios/", engine::AssetType::AudioClip);
    f("m_canPlayAudio", &CarParent::m_canPlayAudio);
    f("lights_MoveControl", &CarParent::lights_MoveControl);
    f("particles", &CarParent::particles);
    f("light_NightControl", &CarParent::light_NightControl);
    f("light_NightControl2", &CarParent::light_NightControl2);
    f("coefficient_Speed", &CarParent::coefficient_Speed);
    f("driverParent", &CarParent::driverParent);
    f("fixedJoint", &CarParent::fixedJoint);
    f("needChangeMass", &CarParent::needChangeMass);
    f("m_transMark", &CarParent::m_transMark);
    f("m_effect1Trans", &CarParent::m_effect1Trans);
    f("m_effect2Trans", &CarParent::m_effect2Trans);
    f("m_effect3Trans", &CarParent::m_effect3Trans);
    f("m_effect4Trans", &CarParent::m_effect4Trans);
    f("m_effect5Trans", &CarParent::m_effect5Trans);
    f("m_transHalloweenEffect", &CarParent::m_transHalloweenEffect);
    f("m_transXmasEffect", &CarParent::m_transXmasEffect);
    f("isInTitle", &CarParent::isInTitle);
    f("overtakeCar1", &CarParent::overtakeCar1);
    f("overtakeCar2", &CarParent::overtakeCar2);
    f("carEmoj", &CarParent::carEmoj);
    f("finish", &CarParent::finish);
    f("m_hideTailFlameEffects", &CarParent::m_hideTailFlameEffects);
    f("backOnGround", &CarParent::backOnGround);
    f("frontOnGround", &CarParent::frontOnGround);
    f("airborne", &CarParent::airborne);
    f("airTime", &CarParent::airTime);
    f("airEmotionShown", &CarParent::airEmotionShown);
    f("bodyOnGround", &CarParent::bodyOnGround);
    f("rollAngle", &CarParent::rollAngle);
    f("hasMoved", &CarParent::hasMoved);
}

// --- set-up ---------------------------------------------------------------------------------------------

void CarParent::onStart() {
    // Read before InitCar moves the centre of mass to MassCenter, so DefaultCenter keeps the
    // earlier centre. This needs CarBody to be set already, as InitCar looks the body up later.
    if (CarBody) DefaultCenter = engine::Vec3(CarBody->centerOfMass());
    leftBorder = engine::findByName("LeftBorder");
    if (!leftBorder) engine::log::warning("CarParent: no LeftBorder in the scene");
    // The camera has to be found before InitCar, which copies its moveSmokeColor to the smoke.
    followCamera = engine::findFirst<CameraFollowCar>();
    if (followCamera)
        followCamera->Target = &object();
    else
        engine::log::warning("CarParent: no CameraFollowCar in the scene");
    InitCar();
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("engine_start_2", 1.f, 1.f, false);
    engine::Ref<CarParent> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(0.3f, [self] {
            // The delay may outlast the car, so the callback checks the reference before it plays
            // the loop.
            if (self) self->PlayNamed("engine_loop_low", true, 1);
        });
}

SceneObject* CarParent::Child(std::string_view path, const char* what) {
    engine::Transform* t = transform().find(path);
    if (!t)
        engine::log::error(std::string(what) + ": '" + object().name() + "' has no child " +
                           std::string(path));
    return t ? &t->object() : nullptr;
}

void CarParent::InitCar() {
    backWheelTrigger = Child("WheelLeft/WheelTriggerLeft", "CarParent");
    frontWheelTrigger = Child("WheelRight/WheelTriggerRight", "CarParent");
    CarChassis::TrackWheelTriggers(*this);

    childColliders.clear();
    for (Collider* c : object().getAllInChildren<Collider>())
        if (c->enabled()) childColliders.emplace_back(c);

    CarBody = object().get<engine::Body2D>();
    if (!CarBody) engine::log::error("CarParent: '" + object().name() + "' has no Body2D");
    if (!MassCenter) engine::log::error("CarParent: '" + object().name() + "' has no child MassCenter");
    if (CarBody && MassCenter) CarBody->setCenterOfMass(MassCenter->transform().localPosition().xy());
    if (!ForwardPoint) engine::log::error("CarParent: '" + object().name() + "' has no child ForwardPoint");
    if (!BackPoint) engine::log::error("CarParent: '" + object().name() + "' has no child BackPoint");

    // The gate for the physics step and the drive handlers: while it is false they return before
    // they index wheelBodies.
    ready_ = ReadWheels(object(), "CarParent");

    if (SceneObject* s = Child("LeftSmoke", "CarParent")) leftSmoke = s->get<engine::ParticleSystem>();
    if (SceneObject* s = Child("RightSmoke", "CarParent")) rightSmoke = s->get<engine::ParticleSystem>();
    if (UpPs) UpPs->play();
    if (Up1Ps) Up1Ps->play();
    if (followCamera)
        for (auto* smoke : {leftSmoke.get(), rightSmoke.get()})
            if (smoke) smoke->startColor = followCamera->moveSmokeColor;

    if (!isInTitle) {
        engine::Ref<CarParent> self(this);
        engine::FingerDownDetector::of(object()).event.add([self](const engine::FingerEvent& e) {
            if (self) self->OnFingerDown(e);
        });
        engine::FingerUpDetector::of(object()).event.add([self](const engine::FingerEvent& e) {
            if (self) self->OnFingerUp(e);
        });
    }

    auto relayState = [](SceneObject* trigger) {
        return trigger && trigger->get<Collider2DEvent>() ? "False" : "True";
    };
    engine::log::info(std::string("BackWheelInland:  ") + relayState(backWheelTrigger.get()));
    engine::log::info(std::string("ForeWheelInland:  ") + relayState(frontWheelTrigger.get()));

    RegisterLandingSound();

    // Hitting the ground nearly upside down, say at a roll of 160 or -160, while airborne is still
    // set asks for the bad emotion; a roll of exactly 145 does not.
    CarChassis::TrackBodyGround(*this, [](CarParent& car) {
        car.rollAngle = car.GetRollAngle();
        if ((car.rollAngle > 145 || car.rollAngle < -145) && car.airborne && !car.finish)
            car.RequestEmotion(EmojState::bad, 0);
    });
}

// --- each physics step and each frame -------------------------------------------------------------------

void CarParent::onPhysicsStep() {
    if (!ready_ || !CarBody) return;
    if (LandAngleSumlate) ReviseLandAngle(GetRollAngle());
    // Set again each step, so moving MassCenter during play shifts the balance of the body.
    if (MassCenter) CarBody->setCenterOfMass(MassCenter->transform().localPosition().xy());
    UpdateMoveState();
    // Speed as a share of 12, whatever the direction: 6 or -6 gives 0.5, and 12 or more gives 1.
    coefficient_Speed = engine::math::clamp01(std::fabs(Vx()) / 12.f);
}

// Until the first drive touch sets hasMoved the car counts as grounded, so a drop at the start is
// not taken as time in the air.
void CarParent::onFrame() { UpdateAir(backOnGround || frontOnGround || !hasMoved, object(), "CarParent"); }

void CarParent::RequestEmotion(EmojState state, int face) { AskEmotion(state, face, object(), "CarParent"); }

float CarParent::Vx() const { return CarChassis::Vx(CarBody.get()); }

Vec2 CarParent::Up() const { return CarChassis::Up(object()); }

float CarParent::GetRollAngle() const { return CarChassis::RollAngle(object()); }

// Picks the torque and push for roll n. LevelInAir decides first; when it returns true its torque
// stands, with no push from the rules below.
LandCorrection CarParent::ComputeLandAngle(float n) {
    LandCorrection c;
    if (LevelInAir(n, c.torque)) return c;
    if ((n > 15 && n < 55) || (n > -55 && n < -15)) {
        // The factors are fields and keep this value after the roll leaves the band, replacing the
        // default 0.6 or the 1.5 set by a touch on an overturned car.
        flipTorqueFactor = 0.7f;
        flipForceFactor = 0.7f;
        c.torque = -15;
    } else if (n >= 55) {
        // The torque follows the roll up to a cap of 80 times the factor: at 0.7 the cap is 56, so
        // a roll of 100 gives -56; at 1.5 it is 120 and the same roll gives -100.
        c.torque = -std::min(flipTorqueFactor * 80.f, n);
    } else if (n <= -55) {
        c.torque = -std::max(flipTorqueFactor * -80.f, n);
    }
    if (n > 90 || n < -90) {
        c.push = true;
        // Past 90 degrees the car's own down direction points upward in the world, so with a
        // positive Forcre this lifts the overturned body while the torque turns it.
        c.localPush = {0, -Forcre * flipForceFactor};
    }
    return c;
}

void CarParent::ReviseLandAngle(float roll) {
    LandCorrection c = ComputeLandAngle(roll);
    if (!CarBody) return;
    if (c.torque != 0) CarBody->addTorque(c.torque);
    if (c.push) CarBody->addLocalForce(c.localPush);
}

// --- force primitives -----------------------------------------------------------------------------------

void CarParent::AddPair(SceneObject* point, engine::Body2D* wheel, Vec2 chassisForce) {
    CarChassis::AddPair(CarBody.get(), point, wheel, chassisForce);
}

void CarParent::DriveRight() {
    if (!ready_) return;
    engine::Body2D* back = wheelBodies[0].get();
    engine::Body2D* front = wheelBodies[1].get();
    if (!back || !front) return;
    // Rolling right is a negative angular velocity, hence the minus signs. Past either limit this
    // step adds no torque or force and the car coasts.
    if (back->angularVelocity() < -MaxAngularVelocity || Vx() >= MaxSpeed) return;
    float force = MaxForce;
    if (!BackWheelInland && !ForeWheelInland) force = MaxForce * 0.5f;
    // A back wheel slower than the minimum brings all wheels up to it at once: with a minimum of
    // 100, a back wheel at -40 puts both at -100 before any torque.
    if (back->angularVelocity() > -MinAngularVelocity)
        for (auto& w : wheelBodies)
            if (w) w->setAngularVelocity(-MinAngularVelocity);
    // The wheel takes the opposite of the chassis force, so the pair tilts the chassis without a
    // net push on the car as a whole.
    if (ForeWheelInland) AddPair(ForwardPoint.get(), front, Up() * ForwardForce);
    TorqueEachWheel(-force, object(), "CarParent");
}

void CarParent::DriveLeft() {
    if (!ready_) return;
    if (SceneObject* border = leftBorder.get()) {
        if (transform().position().x <= border->transform().position().x) {
            // onPhysicsStep has already returned if CarBody is null. Each step at the border takes
            // 30 per second off the leftward speed: with a step of 0.02, -3 becomes -2.4.
            Vec2 v = CarBody->velocity();
            if (v.x <= -0.5f)
                CarBody->setVelocity({v.x + 30.f * static_cast<float>(engine::Time::fixedStep()), v.y});
            SetMoveState(CarMoveState::DrafCar);
        }
    }
    engine::Body2D* back = wheelBodies[0].get();
    engine::Body2D* front = wheelBodies[1].get();
    if (!back || !front) return;
    // Mirrors DriveRight: the wheel that trails on the way left, the front one, is tested, and
    // turning left is positive.
    if (front->angularVelocity() > MaxAngularVelocity || Vx() <= -MaxSpeed) return;
    float force = MaxForce;
    if (!BackWheelInland && !ForeWheelInland) force = MaxForce * 0.5f;
    if (front->angularVelocity() < MinAngularVelocity)
        for (auto& w : wheelBodies)
            if (w) w->setAngularVelocity(MinAngularVelocity);
    if (BackWheelInland) AddPair(BackPoint.get(), back, Up() * BackForce);
    TorqueEachWheel(force, object(), "CarParent");
}

// Locks or frees the wheels, then presses the chassis down over the leading wheel if that wheel is
// in land: the back one moving left, the front one moving right. At a speed of 10 with
// DragForceSmooth 3 the force is 30; between -2 and 2 there is none.
void CarParent::Brake(bool lockWheels) {
    if (!ready_) return;
    for (auto& w : wheelBodies)
        if (w) w->setFreezeRotation(lockWheels);
    const float vx = Vx();
    const Vec2 drag = Up() * (-std::fabs(vx) * DragForceSmooth);
    if (vx <= -2 && BackWheelInland)
        AddPair(BackPoint.get(), wheelBodies[0].get(), drag);
    else if (vx >= 2 && ForeWheelInland)
        AddPair(ForwardPoint.get(), wheelBodies[1].get(), drag);
}

// Every half second a car standing with both wheels in land gets a push at BackPoint, sized as
// Brake would at a speed of 8. An early return leaves the timer as it is, so the wait resumes from
// there.
void CarParent::HandleIdle() {
    if (!ready_) return;
    if (std::fabs(Vx()) > 0.2f || !BackWheelInland || !ForeWheelInland) return;
    idleBounceTimer += static_cast<float>(engine::Time::fixedStep());
    // The tolerance covers float rounding: 25 steps of 0.02 may add up to slightly less than 0.5,
    // which would delay the push by a step.
    if (idleBounceTimer < 0.5f - 1e-4f) return;
    idleBounceTimer = 0;
    AddPair(BackPoint.get(), wheelBodies[0].get(), Up() * (-8.f * DragForceSmooth));
}

// No touch is needed: OnFingerDown and OnFingerUp leave this state alone, so the car drives on
// until other code changes it.
void CarParent::HandleAutoMove() { DriveRight(); }

void CarParent::HandleLoseControl() { Brake(true); }

void CarParent::HandleBreakDown(float roll) {
    if (roll >= -30 && roll <= 30) SetMoveState(CarMoveState::Normal);
}

void CarParent::HandleNormal() {
    for (auto& w : wheelBodies)
        if (w) w->setAngularDrag(10);
    if (std::fabs(Vx()) <= 1) {
        SetMoveState(CarMoveState::Idle);
        SetCameraZoom(0);
    }
}

// Runs one handler per physics step. A handler that calls SetMoveState changes what the next step
// runs, not this one.
void CarParent::UpdateMoveState() {
    switch (carmovestate) {
        case CarMoveState::Idle:
            HandleIdle();
            break;
        case CarMoveState::Normal:
            HandleNormal();
            break;
        case CarMoveState::RightMove:
            DriveRight();
            break;
        case CarMoveState::LeftMove:
            DriveLeft();
            break;
        case CarMoveState::DrafCar:
            Brake(true);
            break;
        case CarMoveState::LoseControl:
            HandleLoseControl();
            break;
        case CarMoveState::AutoMove:
            HandleAutoMove();
            break;
        case CarMoveState::BreakDown:
            HandleBreakDown(GetRollAngle());
            break;
    }
}

// --- operations for other components --------------------------------------------------------------------

void CarParent::SetMoveState(CarMoveState state) {
    const bool moving = state == CarMoveState::RightMove || state == CarMoveState::LeftMove;
    for (auto& light : lights_MoveControl)
        if (light) light->setActive(moving);
    for (auto& ps : particles)
        if (ps) {
            if (moving)
                ps->play();
            else
                ps->stop();
        }
    // Stored before the events fire, so subscribers that ask for the state see the new one. The
    // events fire on every call, even from Normal to Idle, so subscribers must cope with repeats.
    carmovestate = state;
    if (moving)
        action_StartMove();
    else
        action_EndMove();
}

void CarParent::IgnoreColliders(bool ignore, const std::vector<Collider*>& others) {
    CarChassis::IgnoreColliders(childColliders, ignore, others);
}

engine::Routine CarParent::PushRoutine(float seconds, Vec2 force) {
    return carPushSteps<CarParent>(engine::Ref<CarParent>(this), seconds, force);
}

void CarParent::PlayBrakeDust() {
    if (std::fabs(Vx()) <= 8) return;
    MgrAudio* audio = App::Audio();
    if (BackWheelInland) {
        // Smoke still playing is left to run rather than restarted. Each wheel in land plays the
        // brake sound, so with both in land it is started twice.
        if (leftSmoke && leftSmoke->isStopped()) leftSmoke->play();
        if (audio) audio->PlayMultAudio("car_brake", 1.f, 1.f, false);
    }
    if (ForeWheelInland) {
        if (rightSmoke && rightSmoke->isStopped()) rightSmoke->play();
        if (audio) audio->PlayMultAudio("car_brake", 1.f, 1.f, false);
    }
}

void CarParent::HideTailFlameEffects(bool hide) {
    for (auto& o : m_hideTailFlameEffects)
        if (o) o->setActive(!hide);
}

}  // namespace game
