#pragma once

#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/scene/component.h"

namespace game {

// A thruster that stretches with the car's speed: scale 0.1 at rest up to 1 at 10 units per second.
// Without _CarBodyRig (one log line) it keeps its scale.
class Thruster : public engine::ComponentT<Thruster> {
   public:
    engine::Ref<engine::Body2D> _CarBodyRig;
    float speedScale = 0;

    static void declareFields(engine::Fields<Thruster>& f);

    void onFrame() override;

   private:
    bool logged_ = false;
};

}  // namespace game
