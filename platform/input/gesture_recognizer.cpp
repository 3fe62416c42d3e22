/*
 * Registers each recognizer with GestureDispatch, which checks for an enabled one every frame.
 */
#include "platform/input/gesture_recognizer.h"

#include "platform/input/gesture_dispatch.h"

namespace engine {

void GestureRecognizer::onCreate() { GestureDispatch::current().add(*this); }

}  // namespace engine
