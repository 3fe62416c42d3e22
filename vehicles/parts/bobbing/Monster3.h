#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

class AutoCar;
class CarParent;

// A row of lights that bob faster with the car's speed, each with its own phase, and a speed trail that
// grows while the car is fast. Lights without a phase are left where they are (one log line); missing
// markers or trail are logged once and the part does nothing.
class Monster3 : public engine::ComponentT<Monster3> {
   public:
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> _autoCar;
    std::vector<engine::Ref<engine::SceneObject>> lights;
    std::vector<engine::Vec3> pos_lights;
    std::vector<float> timers;
    float speed_Max = 360;
    float speed_Min = 90;
    engine::Ref<engine::SceneObject> trans_Max;
    engine::Ref<engine::SceneObject> trans_Min;
    engine::Ref<engine::TrailRenderer> trail;
    float maxWidth = 1;
    float maxTime = 0.5f;
    float lerpSpeed_Width = 0.05f;
    float lerpSpeed_Time = 0.05f;

    static void declareFields(engine::Fields<Monster3>& f);

    void onStart() override;
    void onFrame() override;

   private:
    bool ready_ = false;
    float targetSpeed_ = 0, currentSpeed_ = 0;
    float amplitude_ = 0;
    bobbing::SpeedTrail trail_;
};

}  // namespace game
