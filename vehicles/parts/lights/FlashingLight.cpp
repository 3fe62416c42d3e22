/*
 * Starts one endless alpha tween on the lamp and leaves the rest to it.
 */
#include "vehicles/parts/lights/FlashingLight.h"

#include "platform/anim/tween.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void FlashingLight::declareFields(engine::Fields<FlashingLight>& f) {
    f("light", &FlashingLight::light);
    f("fadeDuration", &FlashingLight::fadeDuration);
    f("startDelay", &FlashingLight::startDelay);
}

void FlashingLight::onStart() {
    if (!carread::require(*this, {{"light", static_cast<bool>(light)}})) return;
    // Yoyo plays every second loop backwards, so a full fade out and back takes twice
    // fadeDuration: 0.5 s gives a 1 s cycle.
    engine::Tween::alpha(light.get(), 0, fadeDuration)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo)
        .delay(startDelay);
}

}  // namespace game
