#pragma once

#include <memory>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace game {

enum class CarPartKind {
    light_cycle,
    light_nightControl,
    tailFlame_speedControl,
    tailFlameNozzle_speedControl,
    smokeNozzle_speedControl
};

// One entry of a car template's part list; data only.
struct CarPart {
    CarPartKind kind = CarPartKind::light_cycle;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    float value = 0;

    static void declareFields(engine::Fields<CarPart>& f) {
        f("kind", &CarPart::kind);
        f("sprites", &CarPart::sprites);
        f("value", &CarPart::value);
    }
};

// The part list of a car template; nothing reads it at run time.
class CarComponent : public engine::ComponentT<CarComponent> {
   public:
    std::vector<CarPart> carParts;

    static void declareFields(engine::Fields<CarComponent>& f) { f("carParts", &CarComponent::carParts); }
};

}  // namespace game
