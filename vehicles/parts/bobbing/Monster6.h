#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class AutoCar;
class CarParent;

// A row of lights that bob faster with the car's speed, each with its own phase. Lights without a phase
// are left where they are (one log line); missing markers are logged once and the part does nothing.
class Monster6 : public engine::ComponentT<Monster6> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> _autoCar;
    std::vector<engine::Ref<engine::SceneObject>> lights;
    std::vector<float> timers;
    float speed_Max = 360;
    float speed_Min = 90;
    engine::Ref<engine::SceneObject> trans_Max;
    engine::Ref<engine::SceneObject> trans_Min;

    static void declareFields(engine::Fields<Monster6>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
    std::vector<engine::Vec3> bases_;
    float targetSpeed_ = 0, currentSpeed_ = 0;
    float amplitude_ = 0;
};

}  // namespace game
