/*
 * Moves the nozzle along local y on a sine wave. The car is searched for on creation, the markers
 * are measured once at start, and each frame then advances the phase in timer_Cur and places the
 * nozzle from it. The frame step runs only after the start step has set ready_.
 */
#include "vehicles/parts/nozzles/CarNozzle_Special.h"

#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

void CarNozzle_Special::declareFields(engine::Fields<CarNozzle_Special>& f) {
    f("_carParent", &CarNozzle_Special::_carParent);
    f("_autoCar", &CarNozzle_Special::_autoCar);
    f("trans_Nozzle", &CarNozzle_Special::trans_Nozzle);
    f("trans_Max", &CarNozzle_Special::trans_Max);
    f("trans_Min", &CarNozzle_Special::trans_Min);
    f("timer_Cur", &CarNozzle_Special::timer_Cur);
    f("speed_Max", &CarNozzle_Special::speed_Max);
    f("speed_Min", &CarNozzle_Special::speed_Min);
}

void CarNozzle_Special::onCreate() { carread::rivalSearch(*this, _carParent, _autoCar); }

void CarNozzle_Special::onStart() {
    ready_ = carread::require(*this, {{"trans_Nozzle", static_cast<bool>(trans_Nozzle)},
                                      {"trans_Max", static_cast<bool>(trans_Max)},
                                      {"trans_Min", static_cast<bool>(trans_Min)}});
    if (!ready_) return;
    amplitude_ = bobbing::amplitude(*trans_Min, *trans_Max);
    // The centre of the swing lies one amplitude above trans_Min, and x and z come from that
    // marker alone. With trans_Min at y = 1 and an amplitude of 0.5, the nozzle moves between y =
    // 1 and y = 2.
    base_ = trans_Min->transform().localPosition() + engine::Vec3(0, amplitude_, 0);
    Place();
}

void CarNozzle_Special::Place() {
    // Looked up on each call, because the nozzle can go away after ready_ was set.
    if (engine::SceneObject* nozzle = trans_Nozzle.get())
        nozzle->transform().setLocalPosition(base_ +
                                             engine::Vec3(0, bobbing::sinDegrees(timer_Cur) * amplitude_, 0));
}

void CarNozzle_Special::onFrame() {
    if (!ready_) return;
    // Without a coefficient speed_ keeps its last value, 0 until the first reading. A coefficient
    // of 0.5 with the default ends gives 4 degrees a frame.
    if (auto c = carread::coefficient(_carParent, _autoCar)) speed_ = engine::lerp(speed_Min, speed_Max, *c);
    timer_Cur = bobbing::advance(timer_Cur, speed_);
    Place();
}

}  // namespace game
