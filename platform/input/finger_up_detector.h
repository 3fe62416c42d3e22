#pragma once

#include "platform/input/finger_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// Raised when a touch ends or is cancelled, with the time it was held.
class FingerUpDetector : public ComponentT<FingerUpDetector> {
   public:
    FingerHandlerEvent event;

    // The object's detector, added when it has none.
    static FingerUpDetector& of(SceneObject& object);
    void onCreate() override;
};

}  // namespace engine
