/*
 * Plays the prop's idle loop with an occasional variation and answers taps. Track 0 carries all
 * the clips: the completion callback counts idle loops, while a tap replaces the current clip and
 * queues the idle loop behind it.
 */
#include "menus/garage/InteractionAnim_Pumpkin.h"

namespace game {

void InteractionAnim_Pumpkin::onStart() {
    engine::SkeletonAnimation* skeleton = _skeleton.get();
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    state->setAnimation(0, "idle1", true);
    engine::Ref<InteractionAnim_Pumpkin> self(this);
    state->onComplete.add([self](engine::TrackEntry) {
        if (InteractionAnim_Pumpkin* p = self.get()) p->OnEntryComplete();
    });
}

void InteractionAnim_Pumpkin::OnEntryComplete() {
    engine::SkeletonAnimation* skeleton = _skeleton.get();
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    engine::TrackEntry current = state->getCurrent(0);
    if (current.empty() || current.animationName() != "idle1") return;
    // From 3 the counter goes 2, 1, 0, so the third finished "idle1" loop sets off "idle2";
    // completions seen while another clip is current do not count.
    if (--idleLoopsLeft > 0) return;
    state->setAnimation(0, "idle2", false);
    state->addAnimation(0, "idle1", true, 0);
    idleLoopsLeft = 3;
}

void InteractionAnim_Pumpkin::onClick() {
    if (!canClick) return;
    canClick = false;
    startRoutine(Guard());
    if (engine::SkeletonAnimation* skeleton = _skeleton.get())
        if (engine::AnimationState* state = skeleton->state()) {
            state->setAnimation(0, "click", false);
            state->addAnimation(0, "idle1", true, 0);
        }
}

engine::Routine InteractionAnim_Pumpkin::Guard() {
    co_await engine::wait::seconds(kGuard);
    canClick = true;
}

}  // namespace game
