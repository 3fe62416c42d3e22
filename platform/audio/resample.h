#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio {

// Plays interleaved 16-bit frames `rate` times as fast by linear interpolation: about frames / rate frames
// come out. A rate that is not positive and finite gives nothing.
std::vector<int16_t> resampleLinear(std::span<const int16_t> samples, int channels, double rate);

// Pitches are cached in steps of 0.05; this is the step a pitch plays at (|pitch| rounded, at least 0.05).
double pitchStep(float pitch);

}  // namespace engine::audio
