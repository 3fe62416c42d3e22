#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// Puts the second and third skeletal animations of its model 0.1 s and 0.2 s ahead, so the three run out
// of step. A skeleton without an animation on track 0 is skipped (one log line).
class Christmas9 : public engine::ComponentT<Christmas9> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton1;
    engine::Ref<engine::SkeletonAnimation> skeleton2;
    engine::Ref<engine::SkeletonAnimation> skeleton3;

    static void declareFields(engine::Fields<Christmas9>& f);

    void onStart() override;
};

}  // namespace game
