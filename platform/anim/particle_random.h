#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A generator of its own for each particle system (PCG32, the global generator's algorithm), so effects
// never draw from, or disturb, the global sequence that game code seeds.
class ParticleRandom {
   public:
    void seed(uint64_t seed);
    uint32_t next();
    // [0, 1], both ends included.
    float value();
    float range(float min, float max) {
        float t = value();
        return min * (1 - t) + max * t;
    }

    // FNV-1a over the text; the default seed of a system is this hash of its object's path.
    static uint64_t hash(std::string_view text);

   private:
    uint64_t state_ = 0;
};

}  // namespace engine
