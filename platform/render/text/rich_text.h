#pragma once

#include <string>
#include <vector>

#include "platform/base/color.h"

namespace engine::text {

// Code points with a colour each. With richText, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and
// </color> (nested) set the colour; a malformed tag stays literal text.
struct ColoredText {
    std::u32string text;
    std::vector<Color> colors;
};

ColoredText applyRichText(const std::u32string& text, const Color& base, bool richText);
// red, green, blue, white, black, yellow, cyan, magenta, grey, gray, orange; false for anything else.
bool namedColor(std::u32string_view name, Color& out);

}  // namespace engine::text
