/*
 * Runs work later: one-shot calls as routines on this component, and repeating timers as entries
 * of randomTimers that TickRandomTimers advances once per frame. A timer that fires draws a new
 * threshold and starts again from zero. StopAll ends both kinds and raises stopCount_, by which a
 * timer pass further up the call stack notices that its list was cleared.
 */
#include "core/tools/MgrTool.h"

#include <string>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace game {
namespace {

// The action is taken by value so that it lives in the routine's frame during the wait; a
// reference would dangle once DelayCall has returned.
engine::Routine delayRoutine(float seconds, std::function<void()> action, bool realTime) {
    if (realTime)
        co_await engine::wait::realSeconds(seconds);
    else
        co_await engine::wait::seconds(seconds);
    if (action) action();
}

engine::Routine endOfFrameRoutine(std::function<void()> action) {
    co_await engine::wait::endOfFrame();
    if (action) action();
}

}  // namespace

void MgrTool::DelayCall(float seconds, std::function<void()> action, bool realTime) {
    startRoutine(delayRoutine(seconds, std::move(action), realTime));
}

void MgrTool::NextFrame(std::function<void()> action) { startRoutine(endOfFrameRoutine(std::move(action))); }

void MgrTool::AddRandomTimer(engine::SceneObject* owner, std::function<void()> action, float minInterval,
                             float maxInterval) {
    RandomTimer t;
    t.owner = owner;
    t.onElapsed = std::move(action);
    t.threshold = engine::Random::range(minInterval, maxInterval);
    t.minInterval = minInterval;
    t.maxInterval = maxInterval;
    randomTimers.push_back(std::move(t));
}

// Differs from the overload above only in the callback slot it fills: this action receives the
// threshold that was passed, not the time that really elapsed.
void MgrTool::AddRandomTimer(engine::SceneObject* owner, std::function<void(float)> action, float minInterval,
                             float maxInterval) {
    RandomTimer t;
    t.owner = owner;
    t.onElapsedWithInterval = std::move(action);
    t.threshold = engine::Random::range(minInterval, maxInterval);
    t.minInterval = minInterval;
    t.maxInterval = maxInterval;
    randomTimers.push_back(std::move(t));
}

void MgrTool::TickRandomTimers() {
    if (randomTimers.empty()) return;
    const auto dt = static_cast<float>(engine::Time::realDelta());
    const uint64_t stops = stopCount_;
    // By index, re-reading the size: timers added by a callback are visited in this pass.
    for (size_t i = 0; i < randomTimers.size();) {
        if (!randomTimers[i].owner) {
            // The next timer moves into slot i, so the index stays where it is.
            randomTimers.erase(randomTimers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Tested before this frame's delta is added, so a timer fires on the pass after the one
        // that took it over. From elapsed 0 with threshold 1 and frames of 0.4 s, the third pass
        // reaches 1.2 and the fourth fires.
        if (randomTimers[i].elapsed > randomTimers[i].threshold) {
            // Callbacks may change the list: copy what they need, look the timer up again after.
            auto onElapsed = randomTimers[i].onElapsed;
            auto onInterval = randomTimers[i].onElapsedWithInterval;
            const float threshold = randomTimers[i].threshold;
            if (onElapsed) onElapsed();
            // A callback may call StopAll and then add timers again; the size check alone would
            // miss that, so the count is compared too.
            if (stopCount_ != stops || i >= randomTimers.size()) return;
            if (onInterval) onInterval(threshold);
            if (stopCount_ != stops || i >= randomTimers.size()) return;
            RandomTimer& t = randomTimers[i];
            t.threshold = engine::Random::range(t.minInterval, t.maxInterval);
            t.elapsed = 0;
        } else {
            randomTimers[i].elapsed += dt;
        }
        ++i;
    }
}

void MgrTool::StopAll() {
    ++stopCount_;
    _ShakeLists.clear();
    randomTimers.clear();
    stopAllRoutines();
}

int MgrTool::RandomRangeExcept(int min, int max, int except) {
    // The draw gives min when max <= min; with nothing else to draw, the loop would never end.
    const bool onlyExcept = min == except && static_cast<int64_t>(max) - static_cast<int64_t>(min) <= 1;
    // [3, 4) without 3 ends here, while [3, 5) without 3 draws until 4 comes. The width is taken
    // in 64 bits because max - min can overflow an int.
    if (onlyExcept) {
        engine::log::error("RandomRangeExcept: no value other than " + std::to_string(except) + " in [" +
                           std::to_string(min) + ", " + std::to_string(max) + ")");
        return min;
    }
    int value = engine::Random::range(min, max);
    while (value == except) value = engine::Random::range(min, max);
    return value;
}

}  // namespace game
