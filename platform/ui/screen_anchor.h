#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

enum class ScreenSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

// Places its object at a side of the UI camera's view, at start and on every screen resize.
// relativeOffset is in view fractions, pixelOffset in screen pixels.
class ScreenAnchor : public ComponentT<ScreenAnchor> {
   public:
    ScreenSide side = ScreenSide::Center;
    Vec2 relativeOffset;
    Vec2 pixelOffset;

    static void declareFields(Fields<ScreenAnchor>& f) {
        f("side", &ScreenAnchor::side);
        f("relativeOffset", &ScreenAnchor::relativeOffset);
        f("pixelOffset", &ScreenAnchor::pixelOffset);
    }

    // Viewport point (0..1 from the bottom-left) of a side.
    static Vec2 viewportPoint(ScreenSide side);
    void place();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

   private:
    uint64_t resizeToken_ = 0;
};

}  // namespace engine::ui
