#pragma once

#include "platform/base/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace game {

// A lamp sprite that fades to transparent and back for ever, the first fade after startDelay.
class FlashingLight : public engine::ComponentT<FlashingLight> {
   public:
    engine::Ref<engine::SpriteRenderer> light;
    float fadeDuration = 0.5f;
    float startDelay = 0;

    static void declareFields(engine::Fields<FlashingLight>& f);

    void onStart() override;
};

}  // namespace game
