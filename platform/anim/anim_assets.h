#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"
#include "platform/anim/skeleton_data.h"
#include "platform/data/asset.h"

namespace engine {

// "Animations/<name>.anim.json": the animations of a skeleton.
class SkeletonDataAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Animation;
    SkeletonDataAsset(std::string path, std::shared_ptr<const SkeletonData> data)
        : Asset(std::move(path), kType), data_(std::move(data)) {}
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Null, with an error line naming the path, when the text is not valid skeleton data.
    static std::shared_ptr<const SkeletonData> parse(std::string_view text, std::string_view path);

   private:
    std::shared_ptr<const SkeletonData> data_;
};

// "Animations/<name>.controller.json": the parameters, states and transitions of an animator.
class AnimatorControllerAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Animation;
    AnimatorControllerAsset(std::string path, std::shared_ptr<const AnimatorController> data)
        : Asset(std::move(path), kType), data_(std::move(data)) {}
    const std::shared_ptr<const AnimatorController>& data() const { return data_; }

    // Null, with an error line naming the path, when the text is not a valid controller.
    static std::shared_ptr<const AnimatorController> parse(std::string_view text, std::string_view path);

   private:
    std::shared_ptr<const AnimatorController> data_;
};

}  // namespace engine
