/*
 * Bobs a row of lights and feeds a speed trail, both from the car's current motion. onStart checks
 * the markers and works out the amplitude and rest positions. onFrame does nothing unless that
 * check succeeded; otherwise it turns the car's coefficient into a smoothed speed, and that speed
 * into a phase step for the lights.
 */
#include "vehicles/parts/bobbing/Monster3.h"

#include "platform/base/math.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Monster3::declareFields(engine::Fields<Monster3>& f) {
    f("carParent", &Monster3::carParent);
    f("_autoCar", &Monster3::_autoCar);
    f("lights", &Monster3::lights);
    f("pos_lights", &Monster3::pos_lights);
    f("timers", &Monster3::timers);
    f("speed_Max", &Monster3::speed_Max);
    f("speed_Min", &Monster3::speed_Min);
    f("trans_Max", &Monster3::trans_Max);
    f("trans_Min", &Monster3::trans_Min);
    f("trail", &Monster3::trail);
    f("maxWidth", &Monster3::maxWidth);
    f("maxTime", &Monster3::maxTime);
    f("lerpSpeed_Width", &Monster3::lerpSpeed_Width);
    f("lerpSpeed_Time", &Monster3::lerpSpeed_Time);
}

void Monster3::onStart() {
    carread::rivalSearch(*this, carParent, _autoCar);
    // Without a trail only the trail part of the step is skipped.
    ready_ = carread::require(
        *this, {{"trans_Max", static_cast<bool>(trans_Max)}, {"trans_Min", static_cast<bool>(trans_Min)}});
    if (!ready_) return;
    if (timers.size() < lights.size())
        carread::warning(*this, "fewer timers than lights; the rest stay still");
    // The amplitude comes first because the rest positions are computed from it. pos_lights is
    // overwritten here, so values set in the field before the start do not survive.
    amplitude_ = bobbing::amplitude(*trans_Min, *trans_Max);
    pos_lights = bobbing::LightRow::bases(lights, *trans_Min, amplitude_);
}

void Monster3::onFrame() {
    if (!ready_) return;
    auto c = carread::coefficient(carParent, _autoCar);
    // Without a reading the last target stays in force. With the default limits a coefficient of
    // 0.5 gives 90 + 0.5 * 270 = 225.
    if (c) targetSpeed_ = engine::lerp(speed_Min, speed_Max, *c);
    currentSpeed_ = bobbing::smooth(currentSpeed_, targetSpeed_);
    bobbing::LightRow::step(lights, timers, pos_lights, amplitude_,
                            static_cast<float>(engine::Time::delta()) * currentSpeed_);
    if (engine::TrailRenderer* t = trail.get())
        trail_.step(*t, carParent || _autoCar, carread::carBody(carParent, _autoCar), maxWidth, maxTime,
                    lerpSpeed_Width, lerpSpeed_Time);
}

}  // namespace game
