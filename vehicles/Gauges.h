#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class CarParent;
class AutoCar;

// One frame of a speed gauge: the scale x moves by dt × speed towards max while fast, towards min while
// slow, and is set to (limit, 3.68, 1) once the limit is reached. A negative speed counts as 0.
void StepGauge(engine::Transform& gauge, bool fast, float min, float max, float speed, float dt);
// The chassis is fast above 6 m/s either way.
inline bool GaugeIsFast(float vx) { return vx > 6 || vx < -6; }

// The speed gauge of the player's car. Without _CarParent it keeps its scale.
class Battery : public engine::ComponentT<Battery> {
   public:
    engine::Ref<CarParent> _CarParent;
    float _Max = 0;
    float _Min = 0;
    float _Speed = 10;
    bool ischarging = false;  // a finger is down on the race screen; written by the car

    static void declareFields(engine::Fields<Battery>& f);
    void onStart() override;
    void onFrame() override;
};

// The speed gauge of a rival car.
class AutoBattery : public engine::ComponentT<AutoBattery> {
   public:
    engine::Ref<AutoCar> _AutoCar;
    float _Max = 0;
    float _Min = 0;
    float _Speed = 10;
    bool ischarging = false;

    static void declareFields(engine::Fields<AutoBattery>& f);
    void onStart() override;
    void onFrame() override;
};

}  // namespace game
