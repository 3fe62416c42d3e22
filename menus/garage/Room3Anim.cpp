/*
 * Sets tints and start times on skeleton animations once, in onStart, with both components going
 * through JumpTrack0.
 */
#include "menus/garage/Room3Anim.h"

#include <algorithm>

namespace game {

void JumpTrack0(engine::SkeletonAnimation* skeleton, float time) {
    engine::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    engine::TrackEntry entry = state->getCurrent(0);
    if (!entry.empty()) entry.setTrackTime(time);
}

void Room3Anim::onStart() {
    // The lists are matched by index and the shortest sets the count: 4 skeletons, 4 colours and 3
    // times handle the first 3 only.
    const size_t n = std::min({skeletons.size(), colors.size(), startTimes.size()});
    for (size_t i = 0; i < n; ++i) {
        engine::SkeletonAnimation* skeleton = skeletons[i].get();
        if (!skeleton) continue;
        skeleton->skeleton.color = colors[i];
        JumpTrack0(skeleton, startTimes[i]);
    }
}

void AnimSetTrackTime::onStart() { JumpTrack0(skeleton.get(), startTrackTime); }

}  // namespace game
