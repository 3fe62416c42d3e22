/*
 * Produces a repeatable random sequence by stepping a 64-bit state and scrambling the state before
 * each step into 32 bits; the same seed gives the same numbers. The text hash is independent of
 * that state.
 */
#include "platform/anim/particle_random.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
constexpr uint64_t step(uint64_t s) { return s * kMultiplier + kIncrement; }
}  // namespace

void ParticleRandom::seed(uint64_t seed) { state_ = step(step(0) + seed); }

uint32_t ParticleRandom::next() {
    uint64_t old = state_;
    state_ = step(old);
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask matters when rot is 0: a shift
    // by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The 24 bits kept fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float ParticleRandom::value() { return static_cast<float>(next() >> 8) / 16777215.f; }

uint64_t ParticleRandom::hash(std::string_view text) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace engine
