#pragma once

#include "platform/scene/component.h"

namespace engine {

// Gesture events reach detectors only while an enabled recognizer lives on an active object. The root
// makes one on its gesture object at start-up; switches find it by a scene search.
class GestureRecognizer : public ComponentT<GestureRecognizer> {
   public:
    void onCreate() override;
};

}  // namespace engine
