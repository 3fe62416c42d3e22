#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

// Scales a canvas against a reference resolution: the factor blends, in log space, between matching the
// width (0) and the height (1).
class CanvasScaler : public ComponentT<CanvasScaler> {
   public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;

    static void declareFields(Fields<CanvasScaler>& f) {
        f("referenceResolution", &CanvasScaler::referenceResolution);
        f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }

    // Screen pixels per canvas unit for a screen of that size.
    float scaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
