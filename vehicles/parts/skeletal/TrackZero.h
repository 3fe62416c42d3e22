#pragma once

#include <string_view>

namespace engine {
class Component;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// Gives the animation on track 0 of a skeleton the track time t; with none there it logs one warning
// naming the field and changes nothing.
void setTrackZeroTime(const engine::Component& self, engine::SkeletonAnimation* skeleton,
                      std::string_view field, float t);

}  // namespace game
