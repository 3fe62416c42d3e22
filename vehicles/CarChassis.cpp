/*
 * Stateless helpers that cars call for collider ignores, roll and force pairs, plus a lookup that
 * finds whichever kind of car sits on an object.
 */
#include "vehicles/CarChassis.h"

#include <cmath>

#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace game {

void CarChassis::IgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& own, bool ignore,
                                 const std::vector<engine::Collider*>& others) {
    std::vector<engine::Collider*> mine;
    mine.reserve(own.size());
    for (auto& c : own)
        if (c) mine.push_back(c.get());
    std::vector<engine::Collider*> theirs;
    theirs.reserve(others.size());
    for (engine::Collider* c : others)
        if (c && !c->destroyed()) theirs.push_back(c);
    engine::Physics::setPairsIgnored(mine, theirs, ignore);
}

float CarChassis::RollAngle(const engine::SceneObject& car) {
    // fmod keeps the sign, so a negative rest is lifted by 360 first: -190 becomes 170, 190
    // becomes -170, and exactly 180 stays 180.
    float z = std::fmod(car.transform().localRotation().eulerZ(), 360.f);
    if (z < 0) z += 360.f;
    return z > 180.f ? z - 360.f : z;
}

void CarChassis::AddPair(engine::Body2D* chassis, engine::SceneObject* point, engine::Body2D* wheel,
                         engine::Vec2 chassisForce) {
    if (!point || !chassis) return;
    chassis->addForceAt(chassisForce, point->transform().position().xy());
    // A null wheel drops only the counterforce; the chassis is still pushed.
    if (wheel) wheel->addForce(-chassisForce);
}

AnyCar* AnyCar::On(const engine::SceneObject& object) {
    if (CarParent* player = object.get<CarParent>()) return player;
    return object.get<AutoCar>();
}

}  // namespace game
