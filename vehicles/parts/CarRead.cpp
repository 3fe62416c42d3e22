/*
 * Shared helpers with which car parts find their car, read its speed and body, and log template
 * problems. The searches fill two references owned by the part, and the readers take the same
 * pair, preferring the player car. Readings that are absent or not finite come back empty, so a
 * caller can keep its last good value.
 */
#include "vehicles/parts/CarRead.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace game::carread {

// A search that finds nothing leaves both references empty, so a later call searches again.
void rivalSearch(const engine::Component& self, engine::Ref<CarParent>& player, engine::Ref<AutoCar>& rival) {
    if (player || rival) return;
    rival = engine::Ref<AutoCar>(self.object().getInParents<AutoCar>());
}

// A rival that is already set does not stop the player search, so both can end up set; the readers
// then use the player.
void playerFirstSearch(const engine::Component& self, engine::Ref<CarParent>& player,
                       engine::Ref<AutoCar>& rival) {
    if (!player) player = engine::Ref<CarParent>(self.object().getInParents<CarParent>());
    if (!player && !rival) rival = engine::Ref<AutoCar>(self.object().getInParents<AutoCar>());
}

namespace {
// The player car when set, else the rival.
const AnyCar* anyCar(const engine::Ref<CarParent>& player, const engine::Ref<AutoCar>& rival) {
    if (CarParent* p = player.get()) return p;
    return rival.get();
}
}  // namespace

std::optional<float> coefficient(const engine::Ref<CarParent>& player, const engine::Ref<AutoCar>& rival) {
    const AnyCar* car = anyCar(player, rival);
    if (!car || !finite(car->SpeedRatio())) return std::nullopt;
    return car->SpeedRatio();
}

engine::Body2D* carBody(const engine::Ref<CarParent>& player, const engine::Ref<AutoCar>& rival) {
    const AnyCar* car = anyCar(player, rival);
    return car ? car->ChassisBody() : nullptr;
}

std::optional<engine::Vec2> velocity(const engine::Body2D* body) {
    if (!body) return std::nullopt;
    engine::Vec2 v = body->velocity();
    if (!finite(v.x) || !finite(v.y)) return std::nullopt;
    return v;
}

// Looks at the topmost object only, unlike the searches above, which take a car on any parent.
AutoCar* rivalOnRoot(const engine::Component& self) {
    return self.transform().root().object().get<AutoCar>();
}

CarParent* playerOnRoot(const engine::Component& self) {
    return self.transform().root().object().get<CarParent>();
}

// Each axis is tested alone, not the length: with a threshold of 4, a velocity of (3, 3) is no
// hard hit although its length is about 4.24.
bool hardHit(const engine::Collision& collision, float threshold) {
    return std::fabs(collision.relativeVelocity.x) > threshold ||
           std::fabs(collision.relativeVelocity.y) > threshold;
}

bool finite(float v) { return std::isfinite(v); }
bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

namespace {
std::string line(const engine::Component& self, std::string_view text) {
    std::string s = self.object().name();
    s += ": ";
    s += self.typeName();
    s += ": ";
    s += text;
    return s;
}
}  // namespace

void warning(const engine::Component& self, std::string_view text) { engine::log::warning(line(self, text)); }
void error(const engine::Component& self, std::string_view text) { engine::log::error(line(self, text)); }

// The caller owns the flag, so its lifetime decides how long the warning stays silent.
void warnOnce(bool& flag, const engine::Component& self, std::string_view text) {
    if (flag) return;
    flag = true;
    warning(self, text);
}

bool require(const engine::Component& self, std::initializer_list<std::pair<std::string_view, bool>> fields) {
    // List order decides which missing field is named; an empty list passes.
    for (auto& [name, present] : fields)
        if (!present) {
            error(self, std::string(name) + " is not set");
            return false;
        }
    return true;
}

}  // namespace game::carread
