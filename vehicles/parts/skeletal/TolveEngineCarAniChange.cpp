/*
 * A chain driven by completion events: each animation is set without looping, and its completion
 * calls the handler that sets the next. The start step only subscribes, so the first switch comes
 * when an animation already playing completes.
 */
#include "vehicles/parts/skeletal/TolveEngineCarAniChange.h"

#include "platform/scene/scene_object.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void TolveEngineCarAniChange::declareFields(engine::Fields<TolveEngineCarAniChange>&) {}

void TolveEngineCarAniChange::onStart() {
    skeleton = object().get<engine::SkeletonAnimation>();
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!carread::require(*this, {{"skeleton", state != nullptr}})) return;
    state_ = state;
    engine::Ref<TolveEngineCarAniChange> self(this);
    token_ = state->onComplete.add([self](engine::TrackEntry entry) {
        if (TolveEngineCarAniChange* t = self.get()) t->OnComplete(entry);
    });
}

void TolveEngineCarAniChange::OnComplete(const engine::TrackEntry& entry) {
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    // Any name other than "idle" leads to "idle", so a different first animation joins the
    // alternation after it completes.
    state->setAnimation(0, entry.animationName() == "idle" ? "idle2" : "idle", false);
}

void TolveEngineCarAniChange::onDestroy() {
    // state_ is a raw pointer, so it is used only while the skeleton lives and still returns that
    // same state, the one token_ belongs to.
    if (engine::SkeletonAnimation* s = skeleton.get(); s && s->state() == state_ && state_)
        state_->onComplete.remove(token_);
}

}  // namespace game
