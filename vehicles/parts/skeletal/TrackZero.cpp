/*
 * A shared helper that moves the current animation on track 0 to a given time.
 */
#include "vehicles/parts/skeletal/TrackZero.h"

#include <string>

#include "platform/anim/skeleton_animation.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void setTrackZeroTime(const engine::Component& self, engine::SkeletonAnimation* skeleton,
                      std::string_view field, float t) {
    // A null skeleton, a skeleton without a state and an empty track all end as an empty entry, so
    // one check covers the three cases.
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    engine::TrackEntry entry = state ? state->getCurrent(0) : engine::TrackEntry();
    if (!entry) {
        carread::warning(self,
                         "no animation on track 0 of " + std::string(field) + "; its start time is kept");
        return;
    }
    entry.setTrackTime(t);
}

}  // namespace game
