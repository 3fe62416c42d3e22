#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/scene/component.h"

namespace game {

// An exhaust pipe whose skeletal animation runs faster with the car's speed: 1 at rest, 3 times at 10 units
// per second in either direction. A missing body or skeleton is logged once and the part does nothing.
class ExhaustPipe : public engine::ComponentT<ExhaustPipe> {
   public:
    engine::Ref<engine::Body2D> mCarBodyRig;
    engine::Ref<engine::SkeletonAnimation> exhaustSkeleton;
    float clampedSpeed = 0;

    static void declareFields(engine::Fields<ExhaustPipe>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
};

}  // namespace game
