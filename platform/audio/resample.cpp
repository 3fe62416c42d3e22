/*
 * Speeds up or slows down interleaved 16-bit audio by reading it at fractional frame positions,
 * and snaps a requested pitch to a coarse grid of rates.
 */
#include "platform/audio/resample.h"

#include <cmath>

namespace engine::audio {

std::vector<int16_t> resampleLinear(std::span<const int16_t> samples, int channels, double rate) {
    std::vector<int16_t> out;
    if (channels < 1 || !(rate > 0) || !std::isfinite(rate)) return out;
    size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) return out;
    // Rounding down keeps each read position below frames: 10 frames at rate 1.5 give 6, the last
    // read at 7.5, halfway between frames 7 and 8.
    auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / rate));
    out.resize(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * rate;
        auto a = static_cast<size_t>(at);
        if (a >= frames) a = frames - 1;
        // The last frame has no successor, so it blends with itself.
        size_t b = a + 1 < frames ? a + 1 : a;
        double t = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double va = samples[a * channels + c], vb = samples[b * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(va + (vb - va) * t));
        }
    }
    return out;
}

double pitchStep(float pitch) {
    double p = std::fabs(static_cast<double>(pitch));
    if (!std::isfinite(p)) return 1;
    // For example 1.12 / 0.05 is 22.4, which rounds to 22 and gives 1.1.
    double step = std::round(p / 0.05) * 0.05;
    return step < 0.05 ? 0.05 : step;
}

}  // namespace engine::audio
