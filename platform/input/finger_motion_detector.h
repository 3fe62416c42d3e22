#pragma once

#include "platform/input/finger_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// Raised each frame for a finger that is down: Started when it moves more than 0.5 px after being still,
// Moving while it keeps moving, Stationary once when it comes to rest.
class FingerMotionDetector : public ComponentT<FingerMotionDetector> {
   public:
    FingerHandlerEvent event;

    // The object's detector, added when it has none.
    static FingerMotionDetector& of(SceneObject& object);
    void onCreate() override;
};

}  // namespace engine
