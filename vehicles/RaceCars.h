#pragma once

#include "platform/base/ref.h"

namespace game {

class CarParent;
class AutoCar;

// The cars of the running race, written by the race set-up and never cleared. A car that was destroyed
// with its scene, or never set, reads as absent.
class RaceCars {
   public:
    static inline engine::Ref<CarParent> playerCar;
    static inline engine::Ref<AutoCar> bossCar;
    static inline engine::Ref<AutoCar> soldierCar;
};

}  // namespace game
