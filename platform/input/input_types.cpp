/*
 * Hands the static types of the gesture recognizer and the finger and tap detectors to the type
 * registry. A static flag makes later calls return at once, so callers need not track whether it
 * has run.
 */
#include "platform/input/input_types.h"

#include "platform/data/type_registry.h"
#include "platform/input/finger_down_detector.h"
#include "platform/input/finger_motion_detector.h"
#include "platform/input/finger_up_detector.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/input/tap_detector.h"

namespace engine::input {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponentType(GestureRecognizer::staticType());
    registerComponentType(FingerDownDetector::staticType());
    registerComponentType(FingerUpDetector::staticType());
    registerComponentType(FingerMotionDetector::staticType());
    registerComponentType(TapDetector::staticType());
}

}  // namespace engine::input
