#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ref.h"

namespace engine {

class SceneObject;

// The properties a timeline may key on a child object.
enum class PoseChannel { X, Y, Rotation, ScaleX, ScaleY, Alpha, Visible, Count };
inline constexpr int kPoseChannels = static_cast<int>(PoseChannel::Count);

// One key: the channels it sets; NaN marks a channel the key leaves alone. Visible is 0 or 1.
struct PoseKey {
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    float time = 0;
    std::array<float, kPoseChannels> values{kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};

    PoseKey() = default;
    explicit PoseKey(float t) : time(t) {}

    PoseKey& set(PoseChannel c, float v) {
        values[static_cast<size_t>(c)] = v;
        return *this;
    }
};

// Keys of one target, a child object by path below the animated object ("" is the object itself).
// Numeric channels interpolate linearly between the keys that set them; Visible steps.
class PoseTimeline {
   public:
    PoseTimeline() = default;
    PoseTimeline(std::string target, std::vector<PoseKey> keys);

    const std::string& target() const { return target_; }
    bool keys(PoseChannel c) const { return !channels_[static_cast<size_t>(c)].empty(); }
    // The channel's value at time t; false when the timeline does not key it.
    bool sample(PoseChannel c, float t, float& out) const;

   private:
    std::string target_;
    std::array<std::vector<std::pair<float, float>>, kPoseChannels> channels_;
};

// A timeline's targets resolved below one object, with the pose of one update gathered per target (a later
// write of a channel overrides an earlier one) and then applied.
class PoseTargets {
   public:
    void reset(SceneObject* owner, std::vector<std::string> paths);
    // Index of a path given to reset, or -1.
    int indexOf(const std::string& path) const;
    void begin();
    void gather(int target, const PoseTimeline& timeline, float time);
    // Applies position, rotation, scale and visibility; a gathered alpha goes to setAlpha.
    void apply(const std::function<void(SceneObject&, float)>& setAlpha);

   private:
    struct Target {
        std::string path;
        Ref<SceneObject> object;
        bool reportedMissing = false;
        std::array<float, kPoseChannels> values{};
        std::array<bool, kPoseChannels> keyed{};
        bool any = false;
    };
    SceneObject* resolve(Target& t);
    Ref<SceneObject> owner_;
    std::vector<Target> targets_;
};

}  // namespace engine
