/*
 * Shared steps for the race props: finding the cars, turning collider handles into pointers,
 * reporting unset fields, telling cars from other objects and choosing a clip. No state is kept
 * here; functions that warn once use a flag owned by the caller, so each prop instance warns for
 * itself.
 */
#include "race/props/PropHelpers.h"

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/setup/TagManager.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace game::props {

// Takes the first CarParent found, so it relies on the scene holding a single player car.
CarParent* ScenePlayerCar() { return engine::findFirst<CarParent>(); }

AutoCar* RivalAt(const engine::Collider& collider, bool& warned, const engine::Component& who) {
    // The collider may belong to a child such as a wheel, while AutoCar is expected on the root.
    AutoCar* rival = collider.object().transform().root().object().get<AutoCar>();
    if (!rival && !warned) {
        warned = true;
        engine::log::warning(who.typeName() + ": a rival collider '" + collider.object().name() +
                             "' whose root has no AutoCar is skipped");
    }
    return rival;
}

// Dead handles are skipped, so the result can be shorter than the list. The raw pointers are meant
// for immediate use, not for keeping.
std::vector<engine::Collider*> Live(const std::vector<engine::Ref<engine::Collider>>& list) {
    std::vector<engine::Collider*> out;
    out.reserve(list.size());
    for (const auto& c : list)
        if (engine::Collider* p = c.get()) out.push_back(p);
    return out;
}

std::vector<engine::Collider*> Live(const engine::Ref<engine::Collider>& one) {
    std::vector<engine::Collider*> out;
    if (engine::Collider* p = one.get()) out.push_back(p);
    return out;
}

void LogUnset(const engine::Component& who, const std::string& field) {
    engine::log::error(who.typeName() + ": " + field + " is not set on '" + who.object().name() + "'");
}

bool IsCarTag(const engine::SceneObject& o) {
    return o.compareTag(TagManager::Player) || o.compareTag(TagManager::Wheel) ||
           o.compareTag(TagManager::AutoPlayer) || o.compareTag(TagManager::AutoWheel);
}

bool IsCarLayer(const engine::SceneObject& o) { return o.layer() == 8 || o.layer() == 9; }

std::string PickOne(const std::vector<std::string>& list, bool& warned, const engine::Component& who,
                    const char* field) {
    // Must come before the draw, because an empty list has no valid index.
    if (list.empty()) {
        if (!warned) engine::log::warning(who.typeName() + ": " + field + " is empty; nothing plays");
        warned = true;
        return {};
    }
    // The upper bound is excluded: three entries give index 0, 1 or 2.
    return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

}  // namespace game::props
