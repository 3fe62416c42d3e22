#pragma once

#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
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

class CarParent;
class CarEmoj;

enum class AutoCarMoveState {
    Normal,
    AddSpeed,
    ReduceSpeed,
    LeftMove,
    BreakDown,
    Idle,
    StartIdle,
    LoseControl
};
enum class AutoCarEnvironment { Land, Water, UpRode };

// A computer-driven rival: the player car's physics with a pacing policy in place of touch. It waits at
// the start until the player leaves, drives at a speed chosen by its distance to the player, backs up when
// stuck and hops upright when it lies on its roof.
//
// Built differently from a plain reading of the design, on purpose:
// - with no CarParent in the scene it logs once and stays in StartIdle, bouncing, with no pacing;
// - the ground and air flags count colliders per trigger, and a push stopped early clears pushActive;
// - missing children and a missing emotion holder are logged once and the steps that need them skipped.
class AutoCar : public engine::ComponentT<AutoCar>, public AnyCar, public CarShared {
   public:
    AutoCarMoveState carmovestate = AutoCarMoveState::StartIdle;
    AutoCarEnvironment enviormentstate = AutoCarEnvironment::Land;
    bool IsLowCar = false;
    engine::Ref<CarParent> playerCarRef;
    engine::Ref<engine::SceneObject> playerTransform;
    engine::Ref<engine::SceneObject> forwardPoint;
    engine::Ref<engine::SceneObject> backPoint;
    float slowTimer = 0;
    float movingTimer = 0;
    float reverseTimer = 0;
    float flipFactor = 0.6f;
    bool InSpring = false;
    engine::Event<> action_StartMove;  // raised once, when the car leaves the start; not a stored field
    engine::Event<> action_EndMove;    // never raised by the rival
    bool needIdle = false;
    float behindTimer = 0;
    float inFrontTimer = 0;
    float dis_Behind = 0;
    float dis_InFront = 0;
    float timer_Behind = 0;
    float timer_InFront = 0;
    bool aiOvertakeCar1 = false;
    bool aiOvertakeCar2 = false;

    static void declareFields(engine::Fields<AutoCar>& f);

    // Any car.
    engine::Body2D* ChassisBody() const override { return CarBody.get(); }
    const std::vector<engine::Ref<engine::Body2D>>& WheelBodies() const override { return wheelBodies; }
    bool IsBrokenDown() const override { return carmovestate == AutoCarMoveState::BreakDown; }
    float SpeedRatio() const override { return coefficient_Speed; }
    bool IsPlayer() const override { return false; }

    // Slots, in order.
    virtual void DriveBack();
    virtual void HandleIdle();
    virtual void HandleBreakDown();
    virtual void Brake(bool lockWheels);

    void IgnoreColliders(bool ignore, const std::vector<engine::Collider*>& others);
    // Not started: the caller starts it on its own object; its first push happens when it is started.
    engine::Routine PushRoutine(float seconds, engine::Vec2 force);
    void PlayBrakeDust();
    void FreezeWheelRotation(bool freeze);
    void SetPacing(float disBehind, float disInFront, float timerBehind, float timerInFront);
    // Own x minus the player's x (0 without a player car).
    float GetDistanceToPlayer() const;
    float GetRollAngle() const;

    void InitCar();
    void CopyPlayerStats();
    void CheckStuck();
    void DecideMoveState();
    void UpdateMoveState();
    void DriveRight(float speedCap, float force);
    void StartIdleUpdate();
    void ReviseLandAngle(float roll);
    // The correction ReviseLandAngle applies (flipFactor, BreakCartimer and the state change as it decides).
    LandCorrection ComputeLandAngle(float roll);
    void FlipRecovery(float roll, LandCorrection& out);
    void UpdateAirEmotion();
    void CheckRoofLanding();

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

   private:
    engine::SceneObject* Child(std::string_view path, bool required = true);
    void RequestEmotion(EmojState state, int face);
    float Vx() const;
    engine::Vec2 Up() const;
    void AddPair(engine::SceneObject* point, engine::Body2D* wheel, engine::Vec2 chassisForce);
    void TorqueWheels(float torquePerRadius);
    void TakePlayerLimits(float speedFactor);

    bool ready_ = false;
    bool loggedNoPlayer_ = false;
};

}  // namespace game
