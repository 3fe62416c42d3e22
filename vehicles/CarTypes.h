#pragma once

#include "platform/base/vec.h"

namespace game {

// Move state of the player's car.
enum class CarMoveState { Idle, Normal, RightMove, LeftMove, DrafCar, LoseControl, AutoMove, BreakDown };

// Surroundings of the player's car; nothing of the car reads it.
enum class CarEnvironment { Land, Water };

// What one land-angle step applies to the chassis: a torque, beyond ±90° a push in the car's own axes, and
// (a rival righting itself) a lift in world axes.
struct LandCorrection {
    float torque = 0;
    bool push = false;
    engine::Vec2 localPush;
    engine::Vec2 worldForce;
};

}  // namespace game
