#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/anim_assets.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/attachment_colors.h"
#include "platform/anim/pose_timeline.h"
#include "platform/anim/skeleton_data.h"
#include "platform/base/color.h"
#include "platform/scene/component.h"

namespace engine {

// Skeleton-wide settings shown at draw.
struct Skeleton {
    Color color = Color::white();  // multiplies every attachment's own colour
};

struct AnimationInfo {
    std::string name;
    float duration = 0;
};

// Plays the named animations of a skeleton data asset on the child objects below this one. The state is
// built, and the starting animation set on track 0, when the component is created.
class SkeletonAnimation : public ComponentT<SkeletonAnimation> {
   public:
    AssetRef<SkeletonDataAsset> skeletonData;
    std::string startingAnimation;  // "" takes the data's own start
    bool startingLoop = true;
    float timeScale = 1;
    Skeleton skeleton;

    static void declareFields(Fields<SkeletonAnimation>& f) {
        f("skeletonData", &SkeletonAnimation::skeletonData);
        f("startingAnimation", &SkeletonAnimation::startingAnimation);
        f("startingLoop", &SkeletonAnimation::startingLoop);
        f("timeScale", &SkeletonAnimation::timeScale);
    }

    // Null when there is no readable skeleton data.
    AnimationState* state() { return state_.get(); }
    std::optional<AnimationInfo> findAnimation(std::string_view name) const;

    // Replaces the data and rebuilds the state (starting animation included); null leaves no state.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // One update of dt seconds (the animation pass calls this).
    void advance(float dt);

    void onCreate() override;

   private:
    void build();

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<AnimationState> state_;
    bool updating_ = false;
    bool rebuildAfterUpdate_ = false;
    PoseTargets targets_;
    AttachmentColors colors_;
};

}  // namespace engine
