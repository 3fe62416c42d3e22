#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/vec.h"

namespace engine {

inline constexpr int kLayerCount = 32;

// Project physics settings (content/project/physics2d.json): gravity, iterations, the default material,
// whether queries see triggers, layer names and the layer collision matrix.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    float defaultFriction = 0.4f;
    float defaultBounciness = 0;
    bool queriesSeeTriggers = true;
    std::array<std::string, kLayerCount> layerNames;
    // Bit j of collisionMask[i]: layers i and j collide. Kept symmetric.
    std::array<uint32_t, kLayerCount> collisionMask;

    // The defaults: layers 0 "Default", 5 "UI", 8 "PlayerCar", 9 "RivalCar", 10 "Ground"; 8-9 and 9-9 do
    // not collide, and UI collides with nothing.
    PhysicsSettings();

    bool layersCollide(int a, int b) const;
    // Out-of-range layers are logged and ignored.
    void setLayersCollide(int a, int b, bool collide);

    // Reads the JSON form. Every problem is one line in *problems (and the log); the bad part keeps its
    // default and the rest is read.
    static PhysicsSettings parse(std::string_view json, std::vector<std::string>* problems = nullptr);
};

}  // namespace engine
