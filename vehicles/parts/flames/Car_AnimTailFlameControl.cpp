/*
 * Pulls one point towards another by a fixed share of the remaining gap per frame, once onStart
 * has found both. With speed 0.1 a gap of 10 shrinks to 9, then to 8.1.
 */
#include "vehicles/parts/flames/Car_AnimTailFlameControl.h"

#include "platform/scene/transform.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Car_AnimTailFlameControl::declareFields(engine::Fields<Car_AnimTailFlameControl>& f) {
    f("kongzhi", &Car_AnimTailFlameControl::kongzhi);
    f("outSide", &Car_AnimTailFlameControl::outSide);
    f("speed", &Car_AnimTailFlameControl::speed);
}

void Car_AnimTailFlameControl::onStart() {
    ready_ = carread::require(
        *this, {{"kongzhi", static_cast<bool>(kongzhi)}, {"outSide", static_cast<bool>(outSide)}});
}

void Car_AnimTailFlameControl::onFrame() {
    if (!ready_) return;
    engine::SceneObject* k = kongzhi.get();
    engine::SceneObject* o = outSide.get();
    // Either object may have gone since onStart checked them.
    if (!k || !o) return;
    k->transform().setPosition(engine::lerp(k->transform().position(), o->transform().position(), speed));
}

}  // namespace game
