/*
 * Rocks the car's body by alternating two impulses at two points, in an endless routine started on
 * each enable.
 */
#include "menus/garage/Car_SelectCar.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace game {

void Car_SelectCar::onCreate() {
    if (!selfRigid) selfRigid = object().get<engine::Body2D>();
}

void Car_SelectCar::onEnable() { startRoutine(Rock()); }

void Car_SelectCar::Push(engine::Vec2 force, engine::SceneObject* at) {
    engine::Body2D* body = selfRigid.get();
    if (!body || !at) return;
    // The point's position is read at each push, so the impulse follows a point that moves with
    // the car.
    const engine::Vec3 p = at->transform().position();
    body->addForceAt(force, {p.x, p.y}, engine::ForceMode::Impulse);
}

engine::Routine Car_SelectCar::Rock() {
    for (;;) {
        Push(addForce1, addForcePoint1.get());
        co_await engine::wait::seconds(interval);
        Push(addForce2, addForcePoint2.get());
        co_await engine::wait::seconds(interval);
    }
}

}  // namespace game
