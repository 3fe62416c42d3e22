/*
 * Turns each frame's real time step into whole-microsecond clocks and reports them in seconds
 * through functions that look up the current runtime's clock on every call. Advancing also feeds
 * an accumulator of scaled time. During a fixed step, the delta and now readers switch to
 * fixed-step values.
 */
#include "platform/time/clock.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/time/runtime.h"

namespace engine {

void Clock::advance(double realDtSeconds) {
    // The negated comparison also catches NaN; a rejected step counts as zero time, yet the frame
    // is still counted.
    if (!(realDtSeconds >= 0) || !std::isfinite(realDtSeconds)) realDtSeconds = 0;
    realDeltaUs = static_cast<int64_t>(std::llround(realDtSeconds * 1e6));
    int64_t capped = realDeltaUs < kMaxDeltaUs ? realDeltaUs : kMaxDeltaUs;
    // Capping comes before scaling: 0.5 s at scale 2 is capped to 333000 us, then becomes 666000.
    // realDeltaUs keeps the full 500000.
    deltaUs = static_cast<int64_t>(std::llround(static_cast<double>(capped) * timeScale));
    nowUs += deltaUs;
    realNowUs += realDeltaUs;
    accumulatorUs += deltaUs;
    ++frameCount;
}

namespace Time {
namespace {
Clock& clock() { return Runtime::current().clock(); }
}  // namespace

double delta() {
    const Clock& c = clock();
    return (c.inFixedStep ? Clock::kFixedStepUs : c.deltaUs) * 1e-6;
}
double realDelta() { return clock().realDeltaUs * 1e-6; }
double now() {
    const Clock& c = clock();
    return (c.inFixedStep ? c.fixedNowUs : c.nowUs) * 1e-6;
}
double realNow() { return clock().realNowUs * 1e-6; }
double timeSinceStart() { return clock().nowUs * 1e-6; }
double realTimeSinceStart() { return clock().realNowUs * 1e-6; }
double timeScale() { return clock().timeScale; }
void setTimeScale(double scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log::error("time scale " + std::to_string(scale) + " refused; it must be finite and >= 0");
        return;
    }
    clock().timeScale = scale;
}
double fixedStep() { return Clock::kFixedStepUs * 1e-6; }
double maxDelta() { return Clock::kMaxDeltaUs * 1e-6; }
int64_t frameCount() { return clock().frameCount; }
void setTargetFrameRate(int fps) { clock().targetFrameRate = fps <= 0 ? -1 : fps; }
int targetFrameRate() { return clock().targetFrameRate; }
}  // namespace Time

}  // namespace engine
