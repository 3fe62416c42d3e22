#pragma once

#include "platform/scene/component.h"

namespace game {

// The tags and layers by which level objects recognise the cars and the ground.
class TagManager : public engine::ComponentT<TagManager> {
   public:
    static constexpr const char* Player = "Player";          // the player car's body
    static constexpr const char* Wheel = "Wheel";            // the player car's wheels
    static constexpr const char* AutoPlayer = "AutoPlayer";  // a rival car's body
    static constexpr const char* AutoWheel = "AutoWheel";    // a rival car's wheels
    static constexpr const char* SkyMove = "SkyMove";        // jump zones: not ground for the wheel triggers
    static constexpr const char* Water = "Water";
    static constexpr const char* Soil = "Soil";
    static constexpr const char* Tong = "Tong";            // barrel props, by object name
    static constexpr const char* CarWheels = "CarWheels";  // loose-wheel props, by object name

    static constexpr int PlayerCarLayer = 8;
    static constexpr int RivalCarLayer = 9;
    static constexpr int GroundLayer = 10;
};

}  // namespace game
