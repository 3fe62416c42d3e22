#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class AutoCar;
class CameraFollowCar;
class CarParent;

enum class SpeedBoardDirection { LeftToRight, RightToLeft };

// A speed board: pushes a car body staying in its trigger in the board's direction; each car revs once.
class AddSpeeed : public engine::ComponentT<AddSpeeed> {
   public:
    SpeedBoardDirection speeddir = SpeedBoardDirection::LeftToRight;
    float Force = 10;
    std::vector<engine::Ref<engine::SceneObject>> revvedCars;

    static void declareFields(engine::Fields<AddSpeeed>& f) {
        f("speeddir", &AddSpeeed::speeddir);
        f("Force", &AddSpeeed::Force);
    }

    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    void Rev(engine::SceneObject& car);
};

// A spring bridge: a deck on a spring above a base; when the deck bottoms out, the cars in TestInGm above it
// are launched with AddYForce. The coils follow the deck each frame.
class SpringBridge : public engine::ComponentT<SpringBridge> {
   public:
    engine::Ref<engine::SceneObject> UpBridge;
    engine::Ref<engine::SceneObject> DownBridge;
    engine::Ref<engine::SceneObject> TestInGm;
    float RotateSmooth = 20;
    std::vector<engine::Ref<engine::SceneObject>> LeftSpring;
    std::vector<engine::Ref<engine::SceneObject>> RightSpring;
    engine::Vec2 AddYForce{10, 500};
    bool compressed = false;
    float baseForceX = 0;
    float leftSpringX = 0;
    float rightSpringX = 0;
    float upBridgeStartY = 0;
    engine::Ref<CarParent> playerCar;
    bool playerInZone = false;
    std::vector<engine::Ref<AutoCar>> rivalsInZone;

    static void declareFields(engine::Fields<SpringBridge>& f) {
        f("UpBridge", &SpringBridge::UpBridge);
        f("DownBridge", &SpringBridge::DownBridge);
        f("TestInGm", &SpringBridge::TestInGm);
        f("RotateSmooth", &SpringBridge::RotateSmooth);
        f("LeftSpring", &SpringBridge::LeftSpring);
        f("RightSpring", &SpringBridge::RightSpring);
        f("AddYForce", &SpringBridge::AddYForce);
    }

    void OnBridgeTouch(const engine::Collision& collision);
    void OnBridgeRelease(const engine::Collision& collision);
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    void UpdateSprings();
    engine::Routine SoftenSpring();

    void onStart() override;
    void onFrame() override;

   private:
    void AddRival(AutoCar* rival);
    void Launch();
    bool coilsReady_ = false;
    bool warnedJoint_ = false;
    bool warnedRival_ = false;
};

// A jump zone: the player's car may lean further before its in-air righting turns it back, and the camera
// pulls back while the car is fast.
class SkyMove : public engine::ComponentT<SkyMove> {
   public:
    float ChangeSpeed = 10;
    float Zoffset = 8;
    float Smooth = 1;
    engine::Ref<CameraFollowCar> followCamera;

    static void declareFields(engine::Fields<SkyMove>& f) {
        f("ChangeSpeed", &SkyMove::ChangeSpeed);
        f("Zoffset", &SkyMove::Zoffset);
        f("Smooth", &SkyMove::Smooth);
    }

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    void Zoom(float offset, float smooth);
    bool warnedCamera_ = false;
};

// An uphill zone: rivals inside it do not back up when slow.
class AutoCarUpRode : public engine::ComponentT<AutoCarUpRode> {
   public:
    static void declareFields(engine::Fields<AutoCarUpRode>&) {}

    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

// A water zone: propels and tilts the cars swimming through it.
class WaterMove : public engine::ComponentT<WaterMove> {
   public:
    engine::Ref<engine::Body2D> playerBody;
    engine::Ref<CarParent> playerCar;
    float MaxAngelDis = 2;
    float Smooth = 50;
    float NiuForce = 5;
    float offset = 0.1f;
    float stuckTimer = 0;

    static void declareFields(engine::Fields<WaterMove>& f) {
        f("MaxAngelDis", &WaterMove::MaxAngelDis);
        f("Smooth", &WaterMove::Smooth);
        f("NiuForce", &WaterMove::NiuForce);
        f("offset", &WaterMove::offset);
    }

    // Torque toward the target tilt on the player's body (car null) or on the rival's CarBody.
    void TurnTowardAngle(float target, AutoCar* car);

    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    void PlayerStay();
    void RivalStay(AutoCar& rival);
};

}  // namespace game
