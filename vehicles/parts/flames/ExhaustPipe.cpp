/*
 * Sets the playback rate of a skeletal animation from the car body's horizontal speed each frame.
 * onStart looks the skeleton up on its own object and sets ready_, without which onFrame returns
 * at once.
 */
#include "vehicles/parts/flames/ExhaustPipe.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void ExhaustPipe::declareFields(engine::Fields<ExhaustPipe>& f) {
    f("mCarBodyRig", &ExhaustPipe::mCarBodyRig);
    f("exhaustSkeleton", &ExhaustPipe::exhaustSkeleton);
    f("clampedSpeed", &ExhaustPipe::clampedSpeed);
}

void ExhaustPipe::onStart() {
    exhaustSkeleton = object().get<engine::SkeletonAnimation>();
    ready_ = carread::require(*this, {{"mCarBodyRig", static_cast<bool>(mCarBodyRig)},
                                      {"exhaustSkeleton", static_cast<bool>(exhaustSkeleton)}});
}

void ExhaustPipe::onFrame() {
    if (!ready_) return;
    engine::SkeletonAnimation* skeleton = exhaustSkeleton.get();
    auto v = carread::velocity(mCarBodyRig.get());
    if (!skeleton || !v) return;
    // The clamp keeps the sign of the speed, so the next line takes fabs: -15 clamps to -10 and
    // gives 1 + 0.2 * 10 = 3.
    clampedSpeed = std::clamp(v->x, -10.f, 10.f);
    skeleton->timeScale = 1 + 0.2f * std::fabs(clampedSpeed);
}

}  // namespace game
