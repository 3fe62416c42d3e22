/*
 * Turns a screen size into one scale factor by interpolating between the logarithms of the two
 * axis ratios.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math.h"

namespace engine::ui {

float CanvasScaler::scaleFactor(float screenWidth, float screenHeight) const {
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1280;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 720;
    float w = std::max(screenWidth, 1.f), h = std::max(screenHeight, 1.f);
    float m = math::clamp01(matchWidthOrHeight);
    // A screen twice as wide and half as high as the reference gives logs 1 and -1; a match of 0.5
    // averages them to 0, so the factor is 1.
    float lw = std::log2(w / rw), lh = std::log2(h / rh);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine::ui
