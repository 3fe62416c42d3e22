/*
 * Holds the settings of three looping slides, one set per arrow, which onStart turns into tweens.
 */
#pragma once

#include "platform/anim/curve.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Three arrows sliding along x for ever, each jumping back to its start at the end of a loop.
class BigArrowAnim : public engine::ComponentT<BigArrowAnim> {
   public:
    // An arrow left empty is skipped; the others still move.
    engine::Ref<engine::SceneObject> arrow1;
    engine::Ref<engine::SceneObject> arrow2;
    engine::Ref<engine::SceneObject> arrow3;
    // Offset added to the arrow's starting local x. A negative value slides it towards lower x,
    // and 0 leaves it in place.
    float moveDistance1 = 0;
    float moveDistance2 = 0;
    float moveDistance3 = 0;
    // Length of one pass, after which the arrow restarts.
    float moveDuration1 = 1;
    float moveDuration2 = 1;
    float moveDuration3 = 1;
    // Easing of one pass for the arrow with the same number.
    engine::Curve curve1;
    engine::Curve curve2;
    engine::Curve curve3;

    static void declareFields(engine::Fields<BigArrowAnim>& f) {
        f("arrow1", &BigArrowAnim::arrow1);
        f("arrow2", &BigArrowAnim::arrow2);
        f("arrow3", &BigArrowAnim::arrow3);
        f("moveDistance1", &BigArrowAnim::moveDistance1);
        f("moveDistance2", &BigArrowAnim::moveDistance2);
        f("moveDistance3", &BigArrowAnim::moveDistance3);
        f("moveDuration1", &BigArrowAnim::moveDuration1);
        f("moveDuration2", &BigArrowAnim::moveDuration2);
        f("moveDuration3", &BigArrowAnim::moveDuration3);
        f("curve1", &BigArrowAnim::curve1);
        f("curve2", &BigArrowAnim::curve2);
        f("curve3", &BigArrowAnim::curve3);
    }

    // Reads distances and durations once; changing them later doesn't affect running tweens.
    void onStart() override;
};

}  // namespace game
