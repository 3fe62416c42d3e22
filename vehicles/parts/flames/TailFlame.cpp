/*
 * Starts two independent endless scale tweens and has no per-frame code.
 */
#include "vehicles/parts/flames/TailFlame.h"

#include "platform/anim/tween.h"
#include "platform/scene/scene_object.h"

namespace game {

void TailFlame::declareFields(engine::Fields<TailFlame>& f) {
    f("scale_X", &TailFlame::scale_X);
    f("scale_Y", &TailFlame::scale_Y);
    f("duration_X", &TailFlame::duration_X);
    f("duration_Y", &TailFlame::duration_Y);
    f("curve_X", &TailFlame::curve_X);
    f("curve_Y", &TailFlame::curve_Y);
}

void TailFlame::onStart() {
    // The x and y tweens each have their own duration and curve, so unequal durations let the axes
    // run out of phase. The fields are passed on only here, at the start.
    engine::Tween::localScaleX(&object(), scale_X, duration_X)
        .ease(curve_X)
        .loops(-1, engine::LoopType::Restart);
    engine::Tween::localScaleY(&object(), scale_Y, duration_Y)
        .ease(curve_Y)
        .loops(-1, engine::LoopType::Restart);
}

}  // namespace game
