/*
 * Finds or adds an object's detector for finger movement; on creation it joins the list
 * GestureDispatch delivers motion to.
 */
#include "platform/input/finger_motion_detector.h"

#include "platform/input/gesture_dispatch.h"

namespace engine {

FingerMotionDetector& FingerMotionDetector::of(SceneObject& object) {
    if (auto* d = object.get<FingerMotionDetector>()) return *d;
    return *object.add<FingerMotionDetector>();
}

void FingerMotionDetector::onCreate() { GestureDispatch::current().add(*this); }

}  // namespace engine
