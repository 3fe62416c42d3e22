#pragma once

#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "vehicles/ContactSet.h"

namespace game {

// What the player's car and the rival cars share about their chassis: the contact sets behind the wheel
// and body ground flags, the collider ignores, the force pairs and the roll angle. Each car holds one
// (not a stored field); the templates read the fields both cars name alike (CarBody, childColliders,
// backWheelTrigger, BackWheelInland, backOnGround, bodyOnGround, airTime, ...).
class CarChassis {
   public:
    static constexpr int kGroundLayer = 10;

    ContactSet backInland, foreInland, backGround, frontGround, bodyGround;

    // Ignores (or stops ignoring) contacts between the car's colliders and others (destroyed ones skipped).
    static void IgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& own, bool ignore,
                                const std::vector<engine::Collider*>& others);
    // Local rotation about z in (-180, 180].
    static float RollAngle(const engine::SceneObject& car);
    // A force on the chassis at point and its opposite on the wheel.
    static void AddPair(engine::Body2D* chassis, engine::SceneObject* point, engine::Body2D* wheel,
                        engine::Vec2 chassisForce);
    static float Vx(const engine::Body2D* chassis) { return chassis ? chassis->velocity().x : 0.f; }
    static engine::Vec2 Up(const engine::SceneObject& car) { return car.transform().up().xy(); }

    // The wheel flags from the sets.
    template <class Car>
    static void RefreshFlags(Car& car) {
        const CarChassis& c = car.chassis;
        car.BackWheelInland = !c.backInland.empty();
        car.ForeWheelInland = !c.foreInland.empty();
        car.backOnGround = !c.backGround.empty();
        car.frontOnGround = !c.frontGround.empty();
    }

    // The wheel triggers: a collider staying in one (not tagged "SkyMove") puts the wheel in land, one on
    // the ground layer entering it puts the wheel on the ground; leaving ends both.
    template <class Car>
    static void TrackWheelTriggers(Car& self) {
        engine::Ref<Car> ref(&self);
        for (bool back : {true, false}) {
            Collider2DEvent* relay =
                Collider2DEvent::Get((back ? self.backWheelTrigger : self.frontWheelTrigger).get());
            if (!relay) continue;
            relay->Event_TriggerStay2D.add([ref, back](engine::SceneObject*, engine::Collider* other) {
                Car* car = ref.get();
                if (!car || !other || other->object().compareTag("SkyMove")) return;
                (back ? car->chassis.backInland : car->chassis.foreInland).add(other);
                RefreshFlags(*car);
            });
            relay->Event_TriggerEnter2D.add([ref, back](engine::SceneObject*, engine::Collider* other) {
                Car* car = ref.get();
                if (!car || !other || other->object().layer() != kGroundLayer) return;
                (back ? car->chassis.backGround : car->chassis.frontGround).add(other);
                RefreshFlags(*car);
            });
            relay->Event_TriggerExit2D.add([ref, back](engine::SceneObject*, engine::Collider* other) {
                Car* car = ref.get();
                if (!car || !other) return;
                (back ? car->chassis.backInland : car->chassis.foreInland).remove(other);
                (back ? car->chassis.backGround : car->chassis.frontGround).remove(other);
                RefreshFlags(*car);
            });
        }
    }

    // The chassis's own collisions with the ground layer: touching it resets airTime and sets bodyOnGround,
    // then landed(car) runs; leaving the last ground piece clears it.
    template <class Car, class Landed>
    static void TrackBodyGround(Car& self, Landed landed) {
        Collider2DEvent* own = Collider2DEvent::Get(&self.object());
        if (!own) return;
        engine::Ref<Car> ref(&self);
        own->Event_ColliderEnter2D.add([ref, landed](engine::SceneObject*, const engine::Collision& c) {
            Car* car = ref.get();
            if (!car || !c.object || c.object->layer() != kGroundLayer) return;
            car->airTime = 0;
            car->chassis.bodyGround.add(c.other.get());
            car->bodyOnGround = true;
            landed(*car);
        });
        own->Event_ColliderExit2D.add([ref](engine::SceneObject*, const engine::Collision& c) {
            Car* car = ref.get();
            if (!car || !c.object || c.object->layer() != kGroundLayer) return;
            car->chassis.bodyGround.remove(c.other.get());
            car->bodyOnGround = !car->chassis.bodyGround.empty();
        });
    }
};

}  // namespace game
