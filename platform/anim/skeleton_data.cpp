/*
 * Builds the clip data that skeletons share: cleans the durations, numbers the distinct target
 * paths across the clips, and finds clips by name.
 */
#include "platform/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

SkeletonData::SkeletonData(std::vector<SkeletonClip> clips, std::string start, bool startLoop)
    : clips_(std::move(clips)), start_(std::move(start)), startLoop_(startLoop) {
    for (SkeletonClip& c : clips_) {
        if (!std::isfinite(c.duration) || c.duration < 0) c.duration = 0;
        c.targets.clear();
        for (const PoseTimeline& t : c.timelines) {
            // Paths are numbered by first use: timelines on a, b, a give this clip the targets 0,
            // 1, 0.
            auto it = std::find(targets_.begin(), targets_.end(), t.target());
            if (it == targets_.end()) it = targets_.insert(targets_.end(), t.target());
            c.targets.push_back(static_cast<int>(it - targets_.begin()));
        }
    }
}

const SkeletonClip* SkeletonData::find(std::string_view name) const {
    // With duplicate names the first clip wins.
    for (const SkeletonClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
