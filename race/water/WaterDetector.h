#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

class Water;

// One per surface segment of a water: a body passing its trigger splashes the water, going in and coming out.
// Without a water on its parent it stays inert, with one warning.
class WaterDetector : public engine::ComponentT<WaterDetector> {
   public:
    engine::Ref<Water> _Water;

    void onCreate() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
