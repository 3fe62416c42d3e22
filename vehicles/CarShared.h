#pragma once

#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/scene/scene_object.h"
#include "vehicles/CarChassis.h"
#include "vehicles/emotions/EmojState.h"

namespace game {

class CarEmoj;

// The fields the player's car (CarParent) and the rivals (AutoCar) name alike, with the same types and
// defaults (each car declares them in its own field list), and the steps both take on them.
class CarShared {
   public:
    engine::Ref<engine::SceneObject> MassCenter;
    float MinAngularVelocity = 360;
    float MaxAngularVelocity = 1000;
    engine::Ref<engine::Body2D> CarBody;
    std::vector<engine::Ref<engine::SceneObject>> Wheels;
    std::vector<float> wheelRadii;
    std::vector<engine::Ref<engine::Body2D>> wheelBodies;
    bool pushActive = false;
    float MaxForce = 50;
    float MaxSpeed = 30;
    float ForwardForce = 10;
    float BackForce = 10;
    float DragForceSmooth = 10;
    std::vector<engine::Ref<engine::Collider>> childColliders;
    float BreakCartimer = 0;
    float IdleCarTime = 0;
    float idleBounceTimer = 0;
    float AlreadyBreakTime = 0;
    engine::Ref<engine::SceneObject> backWheelTrigger;
    engine::Ref<engine::SceneObject> frontWheelTrigger;
    bool BackWheelInland = false;
    bool ForeWheelInland = false;
    engine::Ref<engine::ParticleSystem> leftSmoke;
    engine::Ref<engine::ParticleSystem> rightSmoke;
    bool LandAngleSumlate = true;
    float reviseAngleForce = 50;
    float reviseMaxAngel = 85;
    float Forcre = 100;
    float UpMoveForce = 3500;
    engine::Vec3 DefaultCenter;
    engine::Ref<engine::ParticleSystem> UpPs;
    engine::Ref<engine::ParticleSystem> Up1Ps;
    bool m_canPlayAudio = true;
    std::vector<engine::Ref<engine::SceneObject>> lights_MoveControl;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::SceneObject> light_NightControl;
    engine::Ref<engine::SceneObject> light_NightControl2;
    float coefficient_Speed = 0;
    engine::Ref<engine::SceneObject> driverParent;
    engine::Ref<engine::FixedJoint> fixedJoint;
    bool isInTitle = false;
    engine::Ref<CarEmoj> carEmoj;
    bool finish = false;
    bool backOnGround = false;
    bool frontOnGround = false;
    bool airborne = false;
    float airTime = 0;
    bool airEmotionShown = false;
    bool bodyOnGround = false;
    float rollAngle = 0;
    CarChassis chassis;  // the contact sets behind the ground flags; not a stored field

   protected:
    // The radii and bodies of Wheels (their rotation frozen until driven); whether the car has a chassis
    // body and two wheel bodies (logged under who when not).
    bool ReadWheels(const engine::SceneObject& car, const char* who);
    // Resting (a wheel on the ground, or not started) ends a flight; otherwise the car is airborne, and
    // after 2 s in the air with the chassis touching nothing it asks once for the happy face 4.
    void UpdateAir(bool resting, const engine::SceneObject& car, const char* who);
    // The emotion manager shows state and face; without one, logged once under who.
    void AskEmotion(EmojState state, int face, const engine::SceneObject& car, const char* who);
    // force / radius as torque on each wheel, rotation unfrozen and drag off; a zero radius is logged once.
    void TorqueEachWheel(float force, const engine::SceneObject& car, const char* who);
    // The level-flight correction: with no wheel in land and the roll within reviseMaxAngel, a torque of
    // at most reviseAngleForce back toward level beyond 15 degrees. False when the roll is not such a case.
    bool LevelInAir(float roll, float& torque) const;

    bool loggedNoEmotion_ = false;
    bool loggedRadius_ = false;
};

}  // namespace game
