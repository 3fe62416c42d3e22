/*
 * Loops two animations of one skeleton on separate tracks, 0 and 1, so that neither replaces the
 * other.
 */
#include "menus/map/SelectMap_Train.h"

#include "platform/anim/skeleton_animation.h"

namespace game {

void SelectMap_Train::onStart() {
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    state->setAnimation(0, "idle", true);
    state->setAnimation(1, "yan", true);
}

}  // namespace game
