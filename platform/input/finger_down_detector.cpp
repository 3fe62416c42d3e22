/*
 * Finds or adds an object's detector for touch starts; creation registers it with GestureDispatch,
 * which raises its event.
 */
#include "platform/input/finger_down_detector.h"

#include "platform/input/gesture_dispatch.h"

namespace engine {

FingerDownDetector& FingerDownDetector::of(SceneObject& object) {
    if (auto* d = object.get<FingerDownDetector>()) return *d;
    return *object.add<FingerDownDetector>();
}

void FingerDownDetector::onCreate() { GestureDispatch::current().add(*this); }

}  // namespace engine
