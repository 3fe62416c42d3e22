#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/root.h"

namespace engine::ui {

// A root sized by the CanvasScaler on its object (the developer panels): the same widgets and dispatch,
// measured against a reference resolution instead of a fixed height.
class Canvas : public ComponentT<Canvas, Root> {
   public:
    static void declareFields(Fields<Canvas>& f) { (void)f; }

    // The canvas in its own units (the screen divided by the scale factor).
    Vec2 rectSize() const { return contentSize(); }
    float pixelsPerUnit() const override;
};

}  // namespace engine::ui
