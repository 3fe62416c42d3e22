#pragma once

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace game {

// A lamp that pulses: it fades out and shrinks to nothing over lightDuration, then comes back, for ever.
class BearCar : public engine::ComponentT<BearCar> {
   public:
    engine::Ref<engine::SpriteRenderer> bearLight;
    float lightDuration = 1;

    static void declareFields(engine::Fields<BearCar>& f);

    void onStart() override;
};

}  // namespace game
