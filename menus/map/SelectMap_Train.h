#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// The map's train: its "idle" and its smoke "yan", both looping.
class SelectMap_Train : public engine::ComponentT<SelectMap_Train> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton;

    static void declareFields(engine::Fields<SelectMap_Train>& f) {
        f("skeleton", &SelectMap_Train::skeleton);
    }

    void onStart() override;
};

}  // namespace game
