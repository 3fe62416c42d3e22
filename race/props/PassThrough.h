#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// Pass-through props. Each switches CarParent/AutoCar::IgnoreColliders on and off for the cars that touch its
// triggers. A prop is switched off by deactivating its object (contact and visibility callbacks still reach a
// disabled component).

// A bridge that cars entering its own trigger pass; the player's car collides again once the bridge is off
// screen, a rival keeps passing.
class BridgeColliderControl : public engine::ComponentT<BridgeColliderControl> {
   public:
    engine::Ref<engine::Collider> BridgeCollider;
    engine::Ref<CarParent> lastPlayerCar;

    static void declareFields(engine::Fields<BridgeColliderControl>& f) {
        f("BridgeCollider", &BridgeColliderControl::BridgeCollider);
    }

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
    void onInvisible() override;

   private:
    bool warnedRival_ = false;
};

// A platform whose colliders a car's body passes after entering DontShowCollider or DontShowCollider2, and
// collides with again after entering ShowCollider. Wheels do not count.
class BridgeColliderIgnore : public engine::ComponentT<BridgeColliderIgnore> {
   public:
    std::vector<engine::Ref<engine::Collider>> Colliders;
    engine::Ref<engine::SceneObject> ShowCollider;
    engine::Ref<engine::SceneObject> DontShowCollider;
    engine::Ref<engine::SceneObject> DontShowCollider2;

    static void declareFields(engine::Fields<BridgeColliderIgnore>& f) {
        f("Colliders", &BridgeColliderIgnore::Colliders);
        f("ShowCollider", &BridgeColliderIgnore::ShowCollider);
        f("DontShowCollider", &BridgeColliderIgnore::DontShowCollider);
        f("DontShowCollider2", &BridgeColliderIgnore::DontShowCollider2);
    }

    void onStart() override;
    void OnEnter(engine::Collider& other, bool ignore);
};

// A platform cars jump up through: entering LeftTrigger or RightTrigger (under it) ignores GmColliders,
// entering LeftTriggerShow or RightTriggerShow (above it) restores them.
class PlaneTrigger : public engine::ComponentT<PlaneTrigger> {
   public:
    engine::Ref<engine::SceneObject> LeftTrigger;
    engine::Ref<engine::SceneObject> RightTrigger;
    engine::Ref<engine::SceneObject> LeftTriggerShow;
    engine::Ref<engine::SceneObject> RightTriggerShow;
    std::vector<engine::Ref<engine::Collider>> GmColliders;
    engine::Ref<CarParent> playerCar;

    static void declareFields(engine::Fields<PlaneTrigger>& f) {
        f("LeftTrigger", &PlaneTrigger::LeftTrigger);
        f("RightTrigger", &PlaneTrigger::RightTrigger);
        f("LeftTriggerShow", &PlaneTrigger::LeftTriggerShow);
        f("RightTriggerShow", &PlaneTrigger::RightTriggerShow);
        f("GmColliders", &PlaneTrigger::GmColliders);
    }

    void onStart() override;
    void OnEnter(engine::Collider& other, bool ignore);

   private:
    bool warnedRival_ = false;
};

// A bridge by the water that the player's car passes for 3 s after each entry into its own trigger.
class WaterUpBridgeCollider : public engine::ComponentT<WaterUpBridgeCollider> {
   public:
    engine::Ref<engine::Collider> Collider;
    engine::Ref<CarParent> playerCar;

    static void declareFields(engine::Fields<WaterUpBridgeCollider>& f) {
        f("Collider", &WaterUpBridgeCollider::Collider);
    }

    void onStart() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

// A train wheel that every car passes from the first time it is seen.
class TrainWheelIgnore : public engine::ComponentT<TrainWheelIgnore> {
   public:
    bool done = false;
    engine::Ref<CarParent> playerCar;
    engine::Ref<AutoCar> autoCar;

    static void declareFields(engine::Fields<TrainWheelIgnore>&) {}

    void onVisible() override;
};

// A loose piece that a car touching it passes; the player's car collides again once it is off screen.
class WaterBox : public engine::ComponentT<WaterBox> {
   public:
    engine::Ref<CarParent> playerCar;
    engine::Ref<AutoCar> autoCar;

    static void declareFields(engine::Fields<WaterBox>&) {}

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onInvisible() override;

   private:
    bool warnedRival_ = false;
};

// A box that falls through the speed board: at start its colliders ignore those of "AddSpeedBoard".
class DownBox : public engine::ComponentT<DownBox> {
   public:
    std::vector<engine::Ref<engine::Collider>> boardColliders;
    std::vector<engine::Ref<engine::Collider>> ownColliders;

    static void declareFields(engine::Fields<DownBox>&) {}

    void onStart() override;
};

// The train past the finish: the player's car passes its back wall while its front wheel is in the train's
// trigger, is held inside once its body leaves InCarGm; rivals drive through.
class EndTrain : public engine::ComponentT<EndTrain> {
   public:
    engine::Ref<engine::SceneObject> InCarGm;
    std::string ColliderName;
    std::vector<float> LimitPos;
    bool passLocked = true;

    static void declareFields(engine::Fields<EndTrain>& f) {
        f("InCarGm", &EndTrain::InCarGm);
        f("ColliderName", &EndTrain::ColliderName);
        f("LimitPos", &EndTrain::LimitPos);
    }

    void onStart() override;
    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    void PlayerIgnores(bool ignore);
    engine::Ref<engine::PolygonCollider> polygon_;
    bool warnedLimits_ = false;
};

}  // namespace game
