/*
 * Answers a tap on the prop with a sound and a queue of clips, then ignores taps until a timed
 * routine lifts the block.
 */
#include "menus/garage/InteractionAnim_FireExtinguisher.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"

namespace game {

void InteractionAnim_FireExtinguisher::onClick() {
    if (!canInteractive) return;
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("anm_click_miehuoqi", 1, 1, false);
    canInteractive = false;
    if (engine::SkeletonAnimation* skeleton = _skeleton.get())
        if (engine::AnimationState* state = skeleton->state()) {
            state->setAnimation(0, "click1", false);
            state->addAnimation(0, "click1", false, 0);
            state->addAnimation(0, "idle", true, 0);
        }
    // The wait follows the clock, not the clips, so a tap after it replaces whatever track 0 still
    // plays.
    startRoutine(Guard());
}

engine::Routine InteractionAnim_FireExtinguisher::Guard() {
    co_await engine::wait::seconds(kGuard);
    canInteractive = true;
}

}  // namespace game
