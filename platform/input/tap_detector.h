#pragma once

#include "platform/input/finger_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// Raised after the up event of a finger lifted within 0.3 s having moved less than 15 px (at 720 px of
// screen height; scaled with it).
class TapDetector : public ComponentT<TapDetector> {
   public:
    FingerHandlerEvent event;

    // The object's detector, added when it has none.
    static TapDetector& of(SceneObject& object);
    void onCreate() override;
};

}  // namespace engine
