#pragma once

#include "platform/scene/component.h"

namespace game {

// A marker of its model's particle holder; the component itself does nothing.
class CarParticle : public engine::ComponentT<CarParticle> {
   public:
    static void declareFields(engine::Fields<CarParticle>&) {}
};

}  // namespace game
