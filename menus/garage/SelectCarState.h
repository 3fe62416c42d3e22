#pragma once

#include <cstdint>

namespace game {

// The garage's state, copied into the edge pointer on every change.
enum class SelectCarState : int32_t {
    chooseDriver,
    chooseCar,
    changePanel,
    changeLevel,
    changePanel_LeftRight
};

}  // namespace game
