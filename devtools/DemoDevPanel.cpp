/*
 * Draws its controls in immediate mode, so each GUI call rebuilds the styles and reads the click
 * inline.
 */
#include "devtools/DemoDevPanel.h"

#include "platform/gui/gui.h"

namespace game {

void DemoDevPanel::onGui() {
    engine::gui::GuiStyle text;
    text.fontSize = 18;
    text.textColor = engine::Color(0.1f, 0.1f, 0.2f, 1);
    engine::gui::GuiStyle button = text;
    button.alignment = engine::gui::TextAnchor::MiddleCenter;
    engine::gui::label({16, 16, 320, 26}, title, text);
    if (engine::gui::button({16, 46, 200, 36}, buttonText, button)) ++clicks_;
    // Drawn after the button, so a click counted in this call already shows in the number.
    engine::gui::label({16, 90, 320, 26}, "Clicks: " + std::to_string(clicks_), text);
}

}  // namespace game
