#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/pose_timeline.h"

namespace engine {

// One named animation: its length and the timelines of the child objects it moves.
struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<PoseTimeline> timelines;
    std::vector<int> targets;  // per timeline, the index into SkeletonData::targets()
};

// The animations of a skeleton and the one it starts with. Immutable once built; shared by every
// skeleton that uses it.
class SkeletonData {
   public:
    SkeletonData() = default;
    SkeletonData(std::vector<SkeletonClip> clips, std::string start, bool startLoop);

    const SkeletonClip* find(std::string_view name) const;
    const std::vector<SkeletonClip>& clips() const { return clips_; }
    // Every target path of every clip, once each.
    const std::vector<std::string>& targets() const { return targets_; }
    const std::string& start() const { return start_; }
    bool startLoop() const { return startLoop_; }

   private:
    std::vector<SkeletonClip> clips_;
    std::vector<std::string> targets_;
    std::string start_;
    bool startLoop_ = true;
};

}  // namespace engine
