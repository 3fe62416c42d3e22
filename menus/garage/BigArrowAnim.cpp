/*
 * Starts an endless x tween on each arrow that is set, using that arrow's own distance, duration
 * and curve.
 */
#include "menus/garage/BigArrowAnim.h"

#include "platform/anim/tween.h"
#include "platform/scene/transform.h"

namespace game {

void BigArrowAnim::onStart() {
    struct Arrow {
        engine::SceneObject* object;
        float distance, duration;
        // Refers to the component's own curve, which outlives this loop.
        const engine::Curve& curve;
    };
    for (const Arrow& a : {Arrow{arrow1.get(), moveDistance1, moveDuration1, curve1},
                           Arrow{arrow2.get(), moveDistance2, moveDuration2, curve2},
                           Arrow{arrow3.get(), moveDistance3, moveDuration3, curve3}}) {
        if (!a.object) continue;
        // The target is relative to where the arrow stands at start: x 2 with distance 0.5 slides
        // to 2.5.
        const float x = a.object->transform().localPosition().x;
        engine::Tween::localPositionX(a.object, x + a.distance, a.duration)
            .ease(a.curve)
            .loops(-1, engine::LoopType::Restart);
    }
}

}  // namespace game
