#pragma once

#include <string>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/input/finger_event.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "vehicles/AnyCar.h"
#include "vehicles/CarShared.h"
#include "vehicles/CarTypes.h"
#include "vehicles/emotions/EmojState.h"

namespace game {

class Battery;
class CameraFollowCar;
class CarEmoj;

// The player's car: a chassis body carrying two wheel bodies on wheel joints, moved by wheel torques and
// forces on the chassis. Set-up on the first frame, a land-angle correction, the move state and the speed
// coefficient every physics step, touch input from the gesture recognizer and the car's sounds.
//
// Built differently from a plain reading of the design, on purpose:
// - the ground and air flags count colliders per trigger, so a seam between ground pieces is no gap;
// - a push routine stopped early (its host destroyed or deactivated) clears pushActive;
// - missing children, a missing "LeftBorder", CameraFollowCar or emotion holder, a zero wheel radius and an
//   empty driveSounds are logged once and the step that needs them is skipped.
class CarParent : public engine::ComponentT<CarParent>, public AnyCar, public CarShared {
   public:
    CarMoveState carmovestate = CarMoveState::Normal;
    CarEnvironment enviormentstate = CarEnvironment::Land;
    float driveZoom = 4;
    float driveZoomSmooth = 2;
    engine::Ref<engine::SceneObject> ForwardPoint;
    engine::Ref<engine::SceneObject> BackPoint;
    engine::Ref<CameraFollowCar> followCamera;
    engine::Ref<engine::SceneObject> leftBorder;
    float flipTorqueFactor = 0.6f;
    float flipForceFactor = 0.6f;
    bool jumpReady = true;
    engine::Ref<Battery> _Battery;
    std::vector<std::string> driveSounds{"monster_truck_go_2", "monster_truck_go_1"};
    engine::Event<> action_StartMove;  // car-model parts subscribe in code; not a stored field
    engine::Event<> action_EndMove;
    bool needChangeMass = false;
    engine::Ref<engine::SceneObject> m_transMark;
    engine::Ref<engine::SceneObject> m_effect1Trans;
    engine::Ref<engine::SceneObject> m_effect2Trans;
    engine::Ref<engine::SceneObject> m_effect3Trans;
    engine::Ref<engine::SceneObject> m_effect4Trans;
    engine::Ref<engine::SceneObject> m_effect5Trans;
    engine::Ref<engine::SceneObject> m_transHalloweenEffect;
    engine::Ref<engine::SceneObject> m_transXmasEffect;
    bool overtakeCar1 = true;
    bool overtakeCar2 = true;
    std::vector<engine::Ref<engine::SceneObject>> m_hideTailFlameEffects;
    bool hasMoved = false;

    static void declareFields(engine::Fields<CarParent>& f);

    // Any car.
    engine::Body2D* ChassisBody() const override { return CarBody.get(); }
    const std::vector<engine::Ref<engine::Body2D>>& WheelBodies() const override { return wheelBodies; }
    bool IsBrokenDown() const override { return carmovestate == CarMoveState::BreakDown; }
    float SpeedRatio() const override { return coefficient_Speed; }
    bool IsPlayer() const override { return true; }

    // State steps, in slot order.
    virtual void HandleIdle();
    virtual void DriveRight();
    virtual void DriveLeft();
    virtual void Brake(bool lockWheels);
    virtual void HandleAutoMove();
    virtual void HandleLoseControl();
    virtual void HandleBreakDown(float roll);
    virtual void HandleNormal();

    void SetMoveState(CarMoveState state);
    CarMoveState GetMoveState() const { return carmovestate; }
    // Local rotation about z in (-180, 180].
    float GetRollAngle() const;
    void IgnoreColliders(bool ignore, const std::vector<engine::Collider*>& others);
    // Not started: the caller starts it on its own object; its first push happens when it is started.
    engine::Routine PushRoutine(float seconds, engine::Vec2 force);
    void PlayBrakeDust();
    void HideTailFlameEffects(bool hide);
    void InitCar();
    void ReviseLandAngle(float roll);
    // The correction ReviseLandAngle applies for a roll (the flip factors change as it decides).
    LandCorrection ComputeLandAngle(float roll);
    void UpdateMoveState();

    // Touch (CarParentInput.cpp). Positions are screen pixels.
    void OnFingerDown(const engine::FingerEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);
    void StopCarLoopAudio();
    void SetCameraZoom(float zOffset);
    float GetScreenX() const;
    void RegisterLandingSound();
    engine::Routine PlayCarLoopAudio(engine::Ref<engine::AudioSource> source);
    engine::Routine JumpCooldown();

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

   private:
    engine::SceneObject* Child(std::string_view path, const char* what);
    void OnLanding(engine::Collider* other, bool backWheel);
    void RequestEmotion(EmojState state, int face);
    float Vx() const;
    engine::Vec2 Up() const;
    void AddPair(engine::SceneObject* point, engine::Body2D* wheel, engine::Vec2 chassisForce);
    void DriveStart(CarMoveState state);
    void BrakeTouch();
    void PlayNamed(const std::string& name, bool loop, float volume);

    bool ready_ = false;  // two wheels with bodies: the physics step runs
};

}  // namespace game
