#pragma once

#include <vector>

#include "platform/base/ref.h"

namespace engine {
class Body2D;
class SceneObject;
}  // namespace engine

namespace game {

// What code that must treat any car reads from it; the player's car (CarParent) and the rivals (AutoCar)
// implement it. Fields that hold a car keep its own type; this is for helpers that take either.
class AnyCar {
   public:
    virtual engine::Body2D* ChassisBody() const = 0;
    virtual const std::vector<engine::Ref<engine::Body2D>>& WheelBodies() const = 0;
    // Broken down: the move state both cars have, lying on the roof until they are set upright.
    virtual bool IsBrokenDown() const = 0;
    // coefficient_Speed: |vx| / 12 clamped to [0, 1], updated each physics step.
    virtual float SpeedRatio() const = 0;
    virtual bool IsPlayer() const = 0;

    // The car on the object (the player's car first), or null.
    static AnyCar* On(const engine::SceneObject& object);

   protected:
    ~AnyCar() = default;
};

}  // namespace game
