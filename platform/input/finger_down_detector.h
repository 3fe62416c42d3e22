#pragma once

#include "platform/input/finger_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// Raised when a touch begins (anywhere on the screen).
class FingerDownDetector : public ComponentT<FingerDownDetector> {
   public:
    FingerHandlerEvent event;

    // The object's detector, added when it has none.
    static FingerDownDetector& of(SceneObject& object);
    void onCreate() override;
};

}  // namespace engine
