/*
 * The start step can shift the animation once, and each frame then copies the car's coefficient,
 * held within limits, into the skeleton's timeScale. While no coefficient can be read, the last
 * timeScale stays.
 */
#include "vehicles/parts/skeletal/CarAnim_TimeScale.h"

#include <algorithm>

#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/skeletal/TrackZero.h"

namespace game {

void CarAnim_TimeScale::declareFields(engine::Fields<CarAnim_TimeScale>& f) {
    f("skeleton", &CarAnim_TimeScale::skeleton);
    f("_carParent", &CarAnim_TimeScale::_carParent);
    f("_autoCar", &CarAnim_TimeScale::_autoCar);
    f("minTimeScale", &CarAnim_TimeScale::minTimeScale);
    f("ifSetStartTime", &CarAnim_TimeScale::ifSetStartTime);
    f("startTime", &CarAnim_TimeScale::startTime);
}

void CarAnim_TimeScale::onStart() {
    ready_ = carread::require(*this, {{"skeleton", static_cast<bool>(skeleton)}});
    if (ready_ && ifSetStartTime) setTrackZeroTime(*this, skeleton.get(), "skeleton", startTime);
    carread::rivalSearch(*this, _carParent, _autoCar);
}

void CarAnim_TimeScale::onFrame() {
    engine::SkeletonAnimation* s = skeleton.get();
    if (!ready_ || !s) return;
    // The upper limit is applied last and so wins over minTimeScale. With a minimum of 0.3, a
    // coefficient of 0.1 gives 0.3, 0.6 stays 0.6 and 1.4 gives 1.
    if (auto c = carread::coefficient(_carParent, _autoCar))
        s->timeScale = std::min(std::max(*c, minTimeScale), 1.f);
}

}  // namespace game
