#pragma once

#include "platform/base/event.h"
#include "platform/base/vec.h"

namespace engine {

enum class FingerMotionPhase { Started, Moving, Stationary };

// What a gesture detector hands its handlers.
struct FingerEvent {
    int fingerIndex = 0;                                   // the touch id
    Vec2 position;                                         // pixels, origin bottom-left
    FingerMotionPhase phase = FingerMotionPhase::Started;  // motion only
    float timeHeld = 0;                                    // up only: real seconds since the finger went down
};

using FingerHandlerEvent = Event<const FingerEvent&>;

}  // namespace engine
