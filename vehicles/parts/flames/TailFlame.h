#pragma once

#include "platform/anim/curve.h"
#include "platform/scene/component.h"

namespace game {

// A tail flame sprite that pulses: two endless tweens of its local x and y scale, each restarting from the
// scale it had at the start.
class TailFlame : public engine::ComponentT<TailFlame> {
   public:
    float scale_X = 1;
    float scale_Y = 1;
    float duration_X = 1;
    float duration_Y = 1;
    engine::Curve curve_X = engine::Curve::linear(0, 0, 1, 1);
    engine::Curve curve_Y = engine::Curve::linear(0, 0, 1, 1);

    static void declareFields(engine::Fields<TailFlame>& f);

    void onStart() override;
};

}  // namespace game
