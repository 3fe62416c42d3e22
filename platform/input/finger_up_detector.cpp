/*
 * Finds or adds an object's detector for lifted fingers; creation enters it in GestureDispatch,
 * which reports the hold time.
 */
#include "platform/input/finger_up_detector.h"

#include "platform/input/gesture_dispatch.h"

namespace engine {

FingerUpDetector& FingerUpDetector::of(SceneObject& object) {
    if (auto* d = object.get<FingerUpDetector>()) return *d;
    return *object.add<FingerUpDetector>();
}

void FingerUpDetector::onCreate() { GestureDispatch::current().add(*this); }

}  // namespace engine
