#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

// A wind gust on the map: "start" after delay seconds, then every interval seconds.
class SelectMap_Wind : public engine::ComponentT<SelectMap_Wind> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    float interval = 5;
    float delay = 1;

    static void declareFields(engine::Fields<SelectMap_Wind>& f) {
        f("skeleton", &SelectMap_Wind::skeleton);
        f("interval", &SelectMap_Wind::interval);
        f("delay", &SelectMap_Wind::delay);
    }

    void onStart() override;

   private:
    engine::Routine Gusts();
};

}  // namespace game
