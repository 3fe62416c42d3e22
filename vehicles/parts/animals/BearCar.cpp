/*
 * Starts two endless yoyo tweens on the lamp, one for alpha and one for scale.
 */
#include "vehicles/parts/animals/BearCar.h"

#include "platform/anim/tween.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void BearCar::declareFields(engine::Fields<BearCar>& f) {
    f("bearLight", &BearCar::bearLight);
    f("lightDuration", &BearCar::lightDuration);
}

void BearCar::onStart() {
    if (!carread::require(*this, {{"bearLight", static_cast<bool>(bearLight)}})) return;
    // Both tweens share duration and ease, so fade and size stay in step; a full pulse takes two
    // lightDurations.
    engine::Tween::alpha(bearLight.get(), 0, lightDuration)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo);
    engine::Tween::localScale(&bearLight->object(), {0, 0, 0}, lightDuration)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
