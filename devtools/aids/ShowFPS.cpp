/*
 * Smooths the real frame time in onFrame and draws it as text in onGui, with font size and
 * position derived from the screen size.
 */
#include "devtools/aids/ShowFPS.h"

#include <cmath>
#include <cstdio>

#include "platform/device/device.h"
#include "platform/gui/gui.h"
#include "platform/time/clock.h"

namespace game {

void ShowFPS::onFrame() {
    // Moves a tenth of the way to the newest frame time: from 0.020 s, a frame of 0.030 s gives
    // 0.021 s.
    smoothedDeltaTime += (static_cast<float>(engine::Time::realDelta()) - smoothedDeltaTime) * 0.1f;
}

std::string ShowFPS::Text() const {
    // Before the first measured frame the time is 0, which the division below can't take.
    if (smoothedDeltaTime <= 0) return "0.0 ms (0 fps)";
    // Half away from zero, as std::round does.
    const double ms = std::round(static_cast<double>(smoothedDeltaTime) * 10000.0) / 10.0;
    // 0.0167 s gives 59.88, shown as 60.
    const double fps = std::round(1.0 / static_cast<double>(smoothedDeltaTime));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, fps);
    return buffer;
}

void ShowFPS::onGui() {
    const int w = engine::Device::screenWidth();
    const int h = engine::Device::screenHeight();
    engine::gui::GuiStyle style;
    style.alignment = engine::gui::TextAnchor::UpperLeft;
    style.fontSize = static_cast<float>(w / 50);
    style.textColor = engine::Color(0, 0, 1, 1);
    engine::gui::label({0.85f * static_cast<float>(w), 0, static_cast<float>(w), static_cast<float>(h) / 50},
                       Text(), style);
}

}  // namespace game
