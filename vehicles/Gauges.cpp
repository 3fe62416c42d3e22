/*
 * Moves the speed gauges of the player's car and of a rival by the same rule. Each frame a gauge
 * reads its car's horizontal chassis speed, sorts it into fast or slow and lets StepGauge shift
 * the x scale. The scale is the only state carried from frame to frame.
 */
#include "vehicles/Gauges.h"

#include <algorithm>

#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace game {

namespace {
constexpr float kGaugeHeight = 3.68f;

template <class Car>
float chassisVx(const engine::Ref<Car>& car) {
    Car* c = car.get();
    // A missing car or chassis body counts as standing still, so the gauge sinks towards its
    // minimum.
    return c && c->CarBody ? c->CarBody->velocity().x : 0.f;
}
}  // namespace

void StepGauge(engine::Transform& gauge, bool fast, float min, float max, float speed, float dt) {
    // At speed 10, a frame of 0.02 s moves the scale by 0.2.
    const float change = dt * std::max(speed, 0.f);
    engine::Vec3 s = gauge.localScale();
    if (fast) {
        // The limit is tested before the step, so one frame can overshoot: with max 1, 0.95 + 0.2
        // gives 1.15, and the next fast frame sets it to 1.
        if (s.x < max)
            gauge.setLocalScale({s.x + change, s.y, s.z});
        else
            gauge.setLocalScale({max, kGaugeHeight, 1});
    } else {
        if (s.x > min)
            gauge.setLocalScale({s.x - change, s.y, s.z});
        else
            gauge.setLocalScale({min, kGaugeHeight, 1});
    }
}

void Battery::declareFields(engine::Fields<Battery>& f) {
    f("_CarParent", &Battery::_CarParent);
    f("_Max", &Battery::_Max);
    f("_Min", &Battery::_Min);
    f("_Speed", &Battery::_Speed);
    f("ischarging", &Battery::ischarging);
}

void Battery::onStart() { transform().setLocalScale({_Min, kGaugeHeight, 1}); }

void Battery::onFrame() {
    if (!_CarParent) return;
    StepGauge(transform(), GaugeIsFast(chassisVx(_CarParent)), _Min, _Max, _Speed,
              static_cast<float>(engine::Time::delta()));
}

void AutoBattery::declareFields(engine::Fields<AutoBattery>& f) {
    f("_AutoCar", &AutoBattery::_AutoCar);
    f("_Max", &AutoBattery::_Max);
    f("_Min", &AutoBattery::_Min);
    f("_Speed", &AutoBattery::_Speed);
    f("ischarging", &AutoBattery::ischarging);
}

void AutoBattery::onStart() { transform().setLocalScale({_Min, kGaugeHeight, 1}); }

void AutoBattery::onFrame() {
    if (!_AutoCar) return;
    StepGauge(transform(), GaugeIsFast(chassisVx(_AutoCar)), _Min, _Max, _Speed,
              static_cast<float>(engine::Time::delta()));
}

}  // namespace game
