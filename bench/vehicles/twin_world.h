#pragma once

#include <memory>

class b2World;
class b2Body;

namespace racebench {

// The bare-Box2D baseline: the race's bodies, fixtures and joints made directly in Box2D (ground chain of
// 2,000 vertices, 100 sensor boxes, three cars of chassis, two wheels, wheel sensors and wheel joints),
// driven by the same kind of per-step wheel torques and jump forces. Only its Step is timed.
class TwinWorld {
   public:
    TwinWorld();
    ~TwinWorld();
    // One 0.02 s step; the player jumps when asked. Returns the seconds spent inside b2World::Step.
    double step(bool playerJumps);

   private:
    struct Car {
        b2Body* chassis = nullptr;
        b2Body* wheels[2] = {nullptr, nullptr};
    };
    Car makeCar(float x, bool rival);
    std::unique_ptr<b2World> world_;
    Car cars_[3];
};

}  // namespace racebench
