#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// A nozzle that bobs between two markers at a speed set by the car, in degrees per frame (not per second,
// as designed). A missing nozzle or marker is logged once and the part does nothing.
class CarNozzle_Special : public engine::ComponentT<CarNozzle_Special> {
   public:
    engine::Ref<CarParent> _carParent;
    engine::Ref<AutoCar> _autoCar;
    engine::Ref<engine::SceneObject> trans_Nozzle;
    engine::Ref<engine::SceneObject> trans_Max;
    engine::Ref<engine::SceneObject> trans_Min;
    float timer_Cur = 0;
    float speed_Max = 6;
    float speed_Min = 2;

    static void declareFields(engine::Fields<CarNozzle_Special>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

   private:
    void Place();

    bool ready_ = false;
    float amplitude_ = 0;
    engine::Vec3 base_;
    float speed_ = 0;
};

}  // namespace game
