/*
 * Draws numbers from one global 64-bit state that next() advances and every other draw goes
 * through, so an extra draw anywhere shifts all later results. Saving and restoring the state
 * replays a sequence.
 */
#include "platform/base/random.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

constexpr uint64_t step(uint64_t s) { return s * kMultiplier + kIncrement; }
constexpr uint64_t seeded(uint64_t seed) { return step(step(0) + seed); }

constinit uint64_t gState = seeded(0);
}  // namespace

void Random::seed(int64_t seed) { gState = seeded(static_cast<uint64_t>(seed)); }
RandomState Random::state() { return {gState}; }
void Random::setState(RandomState s) { gState = s.state; }

uint32_t Random::next() {
    uint64_t old = gState;
    gState = step(old);
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The difference can exceed int, so it is taken in 64 bits.
    auto bound = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint32_t threshold = (0u - bound) % bound;
    uint32_t r;
    // With a bound of 10 the threshold is 6: outputs 0 to 5 are redrawn, leaving a multiple of 10.
    do r = next();
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + r % bound);
}

// Keeps 24 bits, which a float holds exactly; dividing by the largest makes 1 reachable.
float Random::value() { return static_cast<float>(next() >> 8) / 16777215.f; }

float Random::range(float min, float max) {
    float t = value();
    return min * (1 - t) + max * t;
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.sqrLength() <= 1.f) return p;
    }
}

}  // namespace engine
