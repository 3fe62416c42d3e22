#pragma once

#include <functional>

#include "platform/base/ref.h"
#include "platform/scene/fields.h"

namespace game {

// One random-interval timer of MgrTool: it lives while its owner object exists. Each AddRandomTimer form
// sets one of the two actions and leaves the other empty.
struct RandomTimer {
    engine::Ref<engine::SceneObject> owner;
    std::function<void()> onElapsed;
    std::function<void(float)> onElapsedWithInterval;
    float elapsed = 0;    // real seconds since the last firing
    float threshold = 0;  // the current interval
    float minInterval = 0;
    float maxInterval = 0;

    static void declareFields(engine::Fields<RandomTimer>& f) {
        f("owner", &RandomTimer::owner);
        f("elapsed", &RandomTimer::elapsed);
        f("threshold", &RandomTimer::threshold);
        f("minInterval", &RandomTimer::minInterval);
        f("maxInterval", &RandomTimer::maxInterval);
    }
};

}  // namespace game
