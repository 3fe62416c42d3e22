#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Body2D;
class Collision;
class SceneObject;
}  // namespace engine

namespace game {

class AutoCar;
class CarParent;

// How the car-model parts find and read their car, and how they report bad templates. A part searches
// once and keeps what it found.
namespace carread {

// With neither reference set: the rival car among the parents (the object itself included).
void rivalSearch(const engine::Component& self, engine::Ref<CarParent>& player, engine::Ref<AutoCar>& rival);
// The player car among the parents when unset; when none is found and no rival is set, the rival car.
void playerFirstSearch(const engine::Component& self, engine::Ref<CarParent>& player,
                       engine::Ref<AutoCar>& rival);

// The speed coefficient of the player car when set, else of the rival; nothing when neither is there or
// the value is not finite.
std::optional<float> coefficient(const engine::Ref<CarParent>& player, const engine::Ref<AutoCar>& rival);
// The player's CarBody when the player is set, else the rival's (null when that car has none).
engine::Body2D* carBody(const engine::Ref<CarParent>& player, const engine::Ref<AutoCar>& rival);
// A body's velocity when there is a body and the velocity is finite.
std::optional<engine::Vec2> velocity(const engine::Body2D* body);
// The car on the root object of the component's hierarchy.
AutoCar* rivalOnRoot(const engine::Component& self);
CarParent* playerOnRoot(const engine::Component& self);

// A collision whose relative velocity exceeds threshold along x or y.
bool hardHit(const engine::Collision& collision, float threshold);

bool finite(float v);
bool finite(const engine::Vec3& v);

// "<object>: <Type>: <text>".
void warning(const engine::Component& self, std::string_view text);
void error(const engine::Component& self, std::string_view text);
// Once per flag.
void warnOnce(bool& flag, const engine::Component& self, std::string_view text);

// Template references a part cannot work without: logs one error naming the first missing field and
// returns false.
bool require(const engine::Component& self, std::initializer_list<std::pair<std::string_view, bool>> fields);

}  // namespace carread
}  // namespace game
