#pragma once

#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

// Tints the room's animated decorations and starts each part-way.
class Room3Anim : public engine::ComponentT<Room3Anim> {
   public:
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
    std::vector<engine::Color> colors;
    std::vector<float> startTimes;

    static void declareFields(engine::Fields<Room3Anim>& f) {
        f("skeletons", &Room3Anim::skeletons);
        f("colors", &Room3Anim::colors);
        f("startTimes", &Room3Anim::startTimes);
    }

    void onStart() override;
};

// Starts a skeleton's track 0 part-way.
class AnimSetTrackTime : public engine::ComponentT<AnimSetTrackTime> {
   public:
    float startTrackTime = 0;
    engine::Ref<engine::SkeletonAnimation> skeleton;

    static void declareFields(engine::Fields<AnimSetTrackTime>& f) {
        f("startTrackTime", &AnimSetTrackTime::startTrackTime);
        f("skeleton", &AnimSetTrackTime::skeleton);
    }

    void onStart() override;
};

// Track 0's current entry of a skeleton jumps to the given time (no skeleton or state: nothing).
void JumpTrack0(engine::SkeletonAnimation* skeleton, float time);

}  // namespace game
