/*
 * Gives a scene object its tap detector on demand and adds each detector to gesture dispatch on
 * creation.
 */
#include "platform/input/tap_detector.h"

#include "platform/input/gesture_dispatch.h"

namespace engine {

TapDetector& TapDetector::of(SceneObject& object) {
    if (auto* d = object.get<TapDetector>()) return *d;
    return *object.add<TapDetector>();
}

void TapDetector::onCreate() { GestureDispatch::current().add(*this); }

}  // namespace engine
