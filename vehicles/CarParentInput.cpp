// Touch input, move states and sounds of the player's car.
#include <cmath>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/Collider2DEvent.h"
#include "platform/base/random.h"
#include "platform/input/hit_test.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/Gauges.h"

namespace game {

using engine::SceneObject;

void CarParent::OnFingerDown(const engine::FingerEvent& e) {
    if (engine::Time::timeScale() == 0) return;
    if (carmovestate == CarMoveState::LoseControl || carmovestate == CarMoveState::AutoMove) return;
    SceneObject* touched = engine::input::pick(e.position);
    if (!touched || touched->compareTag("UI")) return;
    // Set before the jump check, so a touch that makes the car jump sets it too; OnFingerUp clears
    // it.
    if (_Battery) _Battery->ischarging = true;
    // During the cooldown a touch on the car falls through and steers like one beside it.
    if ((touched->compareTag("Player") || touched->compareTag("Wheel")) && jumpReady) {
        jumpReady = false;
        startRoutine("JumpCooldown", JumpCooldown());
        if (CarBody) CarBody->addForce({0, UpMoveForce});
        const float roll = GetRollAngle();
        if (roll > 120 || roll < -120) {
            // Raises the torque cap in ComputeLandAngle to 120, so an overturned car is turned
            // harder after the jump. Once that method handles a roll between 15 and 55 either way,
            // the factors drop to 0.7.
            flipTorqueFactor = 1.5f;
            flipForceFactor = 1.5f;
        }
        return;
    }
    const float vx = Vx();
    if (e.position.x > GetScreenX()) {
        // A touch against the motion brakes first: at a speed of -5 a touch right of the car
        // brakes, at -0.5 it drives right. The choice is made once, as the finger goes down, so
        // driving after a brake takes a new touch.
        if (vx <= -1)
            BrakeTouch();
        else
            DriveStart(CarMoveState::RightMove);
    } else {
        if (vx >= 1)
            BrakeTouch();
        else
            DriveStart(CarMoveState::LeftMove);
    }
}

void CarParent::BrakeTouch() {
    SetMoveState(CarMoveState::DrafCar);
    PlayNamed("engine_loop_low", true, 1);
    PlayBrakeDust();
    SetCameraZoom(0);
}

void CarParent::DriveStart(CarMoveState state) {
    hasMoved = true;
    SetMoveState(state);
    MgrAudio* audio = App::Audio();
    if (audio) audio->StopAudio("engine_loop_low");
    engine::AudioSource* source = nullptr;
    if (!driveSounds.empty()) {
        // The index is used unchecked, so the upper bound has to be exclusive: two names give 0 or
        // 1.
        const int index = engine::Random::range(0, static_cast<int>(driveSounds.size()));
        if (audio)
            source = audio->PlayAudio(driveSounds[static_cast<size_t>(index)], false, 1, 1, nullptr, false);
    }
    // Without a start sound the source is null, and the routine goes straight on to the loop.
    startRoutine("PlayCarLoopAudio", PlayCarLoopAudio(source));
    SetCameraZoom(driveZoom);
}

void CarParent::OnFingerUp(const engine::FingerEvent&) {
    if (engine::Time::timeScale() == 0) return;
    if (carmovestate == CarMoveState::LoseControl || carmovestate == CarMoveState::AutoMove) return;
    if (_Battery) _Battery->ischarging = false;
    // The routine has to stop as well as the sound: left waiting, it would start the loop after
    // the finger is up.
    stopRoutines("PlayCarLoopAudio");
    if (MgrAudio* audio = App::Audio()) audio->StopAudio("monster_truck_go_loop");
    SetMoveState(CarMoveState::Normal);
    PlayNamed("engine_loop_low", true, 1);
    SetCameraZoom(0);
}

// The start sound is played without looping, and its source going away marks its end; only then
// does the loop begin.
engine::Routine CarParent::PlayCarLoopAudio(engine::Ref<engine::AudioSource> source) {
    while (source && !source->object().destroyPending()) co_await engine::wait::nextPhysicsStep();
    PlayNamed("monster_truck_go_loop", true, 0.8f);
}

engine::Routine CarParent::JumpCooldown() {
    co_await engine::wait::seconds(1);
    jumpReady = true;
}

void CarParent::StopCarLoopAudio() {
    stopRoutines("PlayCarLoopAudio");
    if (MgrAudio* audio = App::Audio()) audio->StopAudio("monster_truck_go_loop");
}

void CarParent::SetCameraZoom(float zOffset) {
    if (CameraFollowCar* camera = followCamera.get()) camera->SetZoom(zOffset, driveZoomSmooth);
}

float CarParent::GetScreenX() const {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the result is 0, so any touch with x above 0 counts as right of the
    // car.
    return camera ? camera->worldToScreenPoint(transform().position()).x : 0.f;
}

void CarParent::PlayNamed(const std::string& name, bool loop, float volume) {
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio(name, loop, volume, 1, nullptr, false);
}

void CarParent::RegisterLandingSound() {
    engine::Ref<CarParent> self(this);
    for (bool back : {true, false}) {
        Collider2DEvent* relay = Collider2DEvent::Get((back ? backWheelTrigger : frontWheelTrigger).get());
        if (!relay) continue;
        relay->Event_TriggerEnter2D.add([self, back](SceneObject*, engine::Collider* other) {
            if (CarParent* car = self.get()) car->OnLanding(other, back);
        });
    }
}

void CarParent::OnLanding(engine::Collider* other, bool backWheel) {
    if (!other) return;
    SceneObject& o = other->object();
    if (o.compareTag("SkyMove") || o.name() == "Start") return;
    engine::Collider* first = o.get<engine::Collider>();
    if (!first || first->isTrigger()) return;
    // With the other wheel already in land, this wheel's contact stays silent, so a car rolling
    // over bumps on one wheel does not repeat the landing sound.
    if (backWheel ? ForeWheelInland : BackWheelInland) return;
    if (!m_canPlayAudio) return;
    PlayNamed("car_truck_lading", false, 1);
}

}  // namespace game
