#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// A fan that turns faster with the car's speed (not smoothed); its angle wraps at plus and minus 360.
// The car is found when the fan is created. A missing trans_Target is logged once and the fan stands.
class Car_Fan : public engine::ComponentT<Car_Fan> {
   public:
    engine::Ref<engine::SceneObject> trans_Target;
    engine::Ref<CarParent> _carparent;
    engine::Ref<AutoCar> _autoCar;
    float speed_Max = 720;
    float speed_Min = 90;

    static void declareFields(engine::Fields<Car_Fan>& f);

    float Angle() const { return angle_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
    float angle_ = 0;
    float speed_ = 0;
};

}  // namespace game
