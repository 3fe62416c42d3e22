/*
 * Declares the rocking car model, whose body, push points, forces and timing are exposed as named
 * fields and drive one private routine.
 */
#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/fixed_joint.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

// The garage car model: rocks by two impulses while active (from addForce1 again after each activation) and
// holds the driver's seat.
class Car_SelectCar : public engine::ComponentT<Car_SelectCar> {
   public:
    // Looked up on the same object in onCreate when not set; with no body found the pushes do
    // nothing.
    engine::Ref<engine::Body2D> selfRigid;
    // A missing point skips its push but not the wait after it, so the rhythm stays the same.
    engine::Ref<engine::SceneObject> addForcePoint1;
    engine::Ref<engine::SceneObject> addForcePoint2;
    engine::Vec2 addForce1;
    engine::Vec2 addForce2;
    // Seconds to wait after each push, so a full swing of two pushes takes 2.4 at the default 1.2.
    float interval = 1.2f;
    engine::Ref<engine::SceneObject> driverPos;
    engine::Ref<engine::FixedJoint> fixedJoint;

    static void declareFields(engine::Fields<Car_SelectCar>& f) {
        f("selfRigid", &Car_SelectCar::selfRigid);
        f("addForcePoint1", &Car_SelectCar::addForcePoint1);
        f("addForcePoint2", &Car_SelectCar::addForcePoint2);
        f("addForce1", &Car_SelectCar::addForce1);
        f("addForce2", &Car_SelectCar::addForce2);
        f("interval", &Car_SelectCar::interval);
        f("driverPos", &Car_SelectCar::driverPos);
        f("fixedJoint", &Car_SelectCar::fixedJoint);
    }

    void onCreate() override;
    void onEnable() override;

   private:
    engine::Routine Rock();
    void Push(engine::Vec2 force, engine::SceneObject* at);
};

}  // namespace game
