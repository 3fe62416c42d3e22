/*
 * Turns the fan around its z axis by an angle summed up from frame time and a speed read from the
 * car.
 */
#include "vehicles/parts/bobbing/Car_Fan.h"

#include "platform/base/math.h"
#include "platform/base/quat.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Car_Fan::declareFields(engine::Fields<Car_Fan>& f) {
    f("trans_Target", &Car_Fan::trans_Target);
    f("_carparent", &Car_Fan::_carparent);
    f("_autoCar", &Car_Fan::_autoCar);
    f("speed_Max", &Car_Fan::speed_Max);
    f("speed_Min", &Car_Fan::speed_Min);
}

void Car_Fan::onCreate() { carread::playerFirstSearch(*this, _carparent, _autoCar); }

void Car_Fan::onStart() {
    ready_ = carread::require(*this, {{"trans_Target", static_cast<bool>(trans_Target)}});
}

void Car_Fan::onFrame() {
    if (!ready_) return;
    // Without a coefficient the last speed stays, so the fan keeps turning; before the first
    // reading it is 0.
    if (auto c = carread::coefficient(_carparent, _autoCar)) speed_ = engine::lerp(speed_Min, speed_Max, *c);
    angle_ += static_cast<float>(engine::Time::delta()) * speed_;
    // Keeps the angle small without a visible jump: 355 plus a step of 12 gives 367, which becomes
    // 7. The second branch serves negative speeds.
    if (angle_ > 360)
        angle_ -= 360;
    else if (angle_ < -360)
        angle_ += 360;
    if (engine::SceneObject* fan = trans_Target.get()) fan->transform().setLocalEuler({0, 0, angle_});
}

}  // namespace game
