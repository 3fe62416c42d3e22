/*
 * Replays a one-shot animation on a timer for as long as the routine lives; a round without a
 * skeleton is skipped and the next still comes.
 */
#include "menus/map/SelectMap_Wind.h"

#include "platform/anim/skeleton_animation.h"

namespace game {

void SelectMap_Wind::onStart() { startRoutine("Gusts", Gusts()); }

engine::Routine SelectMap_Wind::Gusts() {
    co_await engine::wait::seconds(delay);
    for (;;) {
        if (engine::AnimationState* state = skeleton ? skeleton->state() : nullptr)
            state->setAnimation(0, "start", false);
        co_await engine::wait::seconds(interval);
    }
}

}  // namespace game
