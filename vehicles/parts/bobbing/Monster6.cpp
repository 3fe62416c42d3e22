/*
 * Bobs a row of lights at a pace set by the car. onStart derives the amplitude and the rest
 * positions from the markers once, and onFrame reuses them with a smoothed speed, so moving a
 * marker later has no effect.
 */
#include "vehicles/parts/bobbing/Monster6.h"

#include "platform/base/math.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

void Monster6::declareFields(engine::Fields<Monster6>& f) {
    f("carParent", &Monster6::carParent);
    f("_autoCar", &Monster6::_autoCar);
    f("lights", &Monster6::lights);
    f("timers", &Monster6::timers);
    f("speed_Max", &Monster6::speed_Max);
    f("speed_Min", &Monster6::speed_Min);
    f("trans_Max", &Monster6::trans_Max);
    f("trans_Min", &Monster6::trans_Min);
}

void Monster6::onStart() {
    carread::rivalSearch(*this, carParent, _autoCar);
    ready_ = carread::require(
        *this, {{"trans_Max", static_cast<bool>(trans_Max)}, {"trans_Min", static_cast<bool>(trans_Min)}});
    if (!ready_) return;
    if (timers.size() < lights.size())
        carread::warning(*this, "fewer timers than lights; the rest stay still");
    amplitude_ = bobbing::amplitude(*trans_Min, *trans_Max);
    bases_ = bobbing::LightRow::bases(lights, *trans_Min, amplitude_);
}

void Monster6::onFrame() {
    if (!ready_) return;
    // A frame without a reading keeps the previous target, and the smoothing below still runs
    // towards it.
    if (auto c = carread::coefficient(carParent, _autoCar))
        targetSpeed_ = engine::lerp(speed_Min, speed_Max, *c);
    currentSpeed_ = bobbing::smooth(currentSpeed_, targetSpeed_);
    // The speed is scaled by the frame time: at speed 360 a frame of 0.02 s gives a phase step of
    // 7.2.
    bobbing::LightRow::step(lights, timers, bases_, amplitude_,
                            static_cast<float>(engine::Time::delta()) * currentSpeed_);
}

}  // namespace game
