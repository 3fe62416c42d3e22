#pragma once

#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vec.h"

// The immediate-mode GUI for developer tools, used from onGui(). Rectangles are pixels from the top-left of
// the screen, y down. Everything draws into one full-screen transparent window, above the overlay list.
namespace engine::gui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle {
    float fontSize = 13;  // pixels; below 1 nothing is drawn
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

// The default style of buttons: the text centred on the button.
GuiStyle buttonStyle();
// True in the pass in which the button was clicked (pressed and released over it).
bool button(const Rect& rect, std::string_view text, const GuiStyle& style = buttonStyle());
// Text with colour tags ("<color=#RRGGBBAA>…</color>", "<color=red>…</color>", …).
void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
// Height of the text laid out as label() does it, wrapped at width when the style wraps.
float calcHeight(std::string_view text, const GuiStyle& style, float width);

// A clipped, scrolling region at rect. Inside it, rectangles are relative to contentRect, offset by scroll;
// scroll is read at the begin and written back at the end.
void beginScrollView(const Rect& rect, Vec2& scroll, const Rect& contentRect);
void endScrollView();

// Automatic layout: between these, label(text) and button(text) are placed left to right.
void beginHorizontal();
void endHorizontal();
void label(std::string_view text, const GuiStyle& style = {});
bool button(std::string_view text, const GuiStyle& style = buttonStyle());

}  // namespace engine::gui
