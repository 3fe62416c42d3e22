#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/physics/collider.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {
class AutoCar;
class CarParent;
}  // namespace game

// Small shared steps of the race props.
namespace game::props {

// The scene's player car at this moment (null when there is none).
CarParent* ScenePlayerCar();
// The AutoCar on the root of the collider's object; null, with one warning per `warned` flag, when the root
// has none.
AutoCar* RivalAt(const engine::Collider& collider, bool& warned, const engine::Component& who);
// The live colliders of a list of handles.
std::vector<engine::Collider*> Live(const std::vector<engine::Ref<engine::Collider>>& list);
// The collider as a one-element list (empty when it is gone).
std::vector<engine::Collider*> Live(const engine::Ref<engine::Collider>& one);
// Logs "<Type>: <field> is not set" as an error.
void LogUnset(const engine::Component& who, const std::string& field);
// One of the four car tags ("Player", "Wheel", "AutoPlayer", "AutoWheel").
bool IsCarTag(const engine::SceneObject& object);
// On the player's (8) or a rival's (9) car layer.
bool IsCarLayer(const engine::SceneObject& object);
// A uniformly random entry, drawn each time; "" (with one warning per `warned` flag) for an empty list.
std::string PickOne(const std::vector<std::string>& list, bool& warned, const engine::Component& who,
                    const char* field);

}  // namespace game::props
