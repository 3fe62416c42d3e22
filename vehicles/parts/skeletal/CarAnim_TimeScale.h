#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

class AutoCar;
class CarParent;

// Ties a skeletal animation's speed to the car's speed coefficient, never below minTimeScale, and can start
// it at startTime. With no animation on track 0 the start time is not set (one log line); a missing
// skeleton is logged once and the part does nothing.
class CarAnim_TimeScale : public engine::ComponentT<CarAnim_TimeScale> {
   public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    float minTimeScale = 0.3f;
    bool ifSetStartTime = false;
    float startTime = 0;

    static void declareFields(engine::Fields<CarAnim_TimeScale>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
};

}  // namespace game
