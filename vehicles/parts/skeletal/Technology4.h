#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// Starts the two skeletal animations of its model: "gun_idle" and "idle", both looping.
class Technology4 : public engine::ComponentT<Technology4> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton1;
    engine::Ref<engine::SkeletonAnimation> skeleton2;

    static void declareFields(engine::Fields<Technology4>& f);

    void onStart() override;
};

}  // namespace game
