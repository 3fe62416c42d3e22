#pragma once

#include "platform/base/ref.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

class AutoCar;
class CarParent;

// A speed trail that grows while the car is faster than 5 units per second and shrinks to nothing
// otherwise. A missing trail is logged once and the part does nothing.
class Car_TrailRenderer : public engine::ComponentT<Car_TrailRenderer> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> _autoCar;
    engine::Ref<engine::TrailRenderer> trail;
    float maxWidth = 1;
    float maxTime = 0.5f;
    float lerpSpeed_Width = 0.05f;
    float lerpSpeed_Time = 0.05f;

    static void declareFields(engine::Fields<Car_TrailRenderer>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
    bobbing::SpeedTrail trail_;
};

}  // namespace game
