/*
 * Measures the canvas scale by handing the screen size, floored at one pixel per side, to the
 * scaler on the same object; without a scaler, one unit is one pixel.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"

namespace engine::ui {

float Canvas::pixelsPerUnit() const {
    float w = static_cast<float>(std::max(1, Device::screenWidth()));
    float h = static_cast<float>(std::max(1, Device::screenHeight()));
    if (const CanvasScaler* s = object().get<CanvasScaler>()) return s->scaleFactor(w, h);
    return 1;
}

}  // namespace engine::ui
