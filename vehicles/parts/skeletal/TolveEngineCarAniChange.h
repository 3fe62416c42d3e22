#pragma once

#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// Alternates its model between "idle" and "idle2", each played once: when one completes the other is set.
// Without a skeleton on its object (one log line) it does nothing.
class TolveEngineCarAniChange : public engine::ComponentT<TolveEngineCarAniChange> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton;

    static void declareFields(engine::Fields<TolveEngineCarAniChange>& f);

    void OnComplete(const engine::TrackEntry& entry);

    void onStart() override;
    void onDestroy() override;

   private:
    engine::AnimationState* state_ = nullptr;  // the state the handler was added to, while skeleton lives
    engine::Event<>::Token token_ = 0;
};

}  // namespace game
