/*
 * Pins the results of the linear resampler and the rounding of pitch to the steps it is fed with.
 */
#include "platform/audio/resample.h"

#include <gtest/gtest.h>

using namespace engine::audio;

namespace {

TEST(Resample, LinearInterpolationAndLengths) {
    const std::vector<int16_t> mono = {0, 100, 200, 300};
    EXPECT_EQ(resampleLinear(mono, 1, 1.0), mono);
    EXPECT_EQ(resampleLinear(mono, 1, 2.0), (std::vector<int16_t>{0, 200}));
    // Read positions advance by 0.5, so the last one is 3.5, past the final sample; the value 300
    // is held there.
    EXPECT_EQ(resampleLinear(mono, 1, 0.5), (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    const std::vector<int16_t> stereo = {0, -10, 100, -20};
    // Channels are interleaved and blended separately: halfway between (0, -10) and (100, -20)
    // lies (50, -15).
    EXPECT_EQ(resampleLinear(stereo, 2, 0.5), (std::vector<int16_t>{0, -10, 50, -15, 100, -20, 100, -20}));
    EXPECT_TRUE(resampleLinear(mono, 1, 0).empty());
    EXPECT_TRUE(resampleLinear(mono, 0, 1).empty());
}

TEST(Resample, PitchStepsAreTwentieths) {
    // The sign is dropped and the size rounded to 1/20: 1.03 * 20 = 20.6 becomes 21, or 1.05. The
    // smallest step is 0.05, so pitch 0 still moves forward.
    const std::pair<float, double> cases[] = {{1, 1},  {1.02f, 1}, {1.03f, 1.05},
                                              {-2, 2}, {0, 0.05},  {0.01f, 0.05}};
    for (auto [pitch, step] : cases) EXPECT_NEAR(pitchStep(pitch), step, 1e-12) << pitch;
}

}  // namespace
