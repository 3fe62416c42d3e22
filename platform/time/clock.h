#pragma once

#include <cstdint>

namespace engine {

// Frame clocks in whole microseconds, so fixed steps never drift. The API reads seconds.
struct Clock {
    static constexpr int64_t kFixedStepUs = 20000;  // 0.02 s
    static constexpr int64_t kMaxDeltaUs = 333000;  // 0.333 s

    int64_t realDeltaUs = 0;
    int64_t deltaUs = 0;  // capped and scaled
    int64_t nowUs = 0;    // scaled clock since start
    int64_t realNowUs = 0;
    int64_t fixedNowUs = 0;
    int64_t accumulatorUs = 0;
    int64_t frameCount = 0;
    int64_t physicsSteps = 0;
    double timeScale = 1.0;
    int targetFrameRate = -1;
    bool inFixedStep = false;

    // Starts a frame: real dt in, scaled delta and the fixed-step accumulator out.
    void advance(double realDtSeconds);
};

// Read access to the running engine's clock.
namespace Time {
double delta();
double realDelta();
double now();
double realNow();
double timeSinceStart();
double realTimeSinceStart();
double timeScale();
void setTimeScale(double scale);
double fixedStep();
double maxDelta();
int64_t frameCount();
void setTargetFrameRate(int fps);
int targetFrameRate();
}  // namespace Time

}  // namespace engine
