#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"

namespace engine {

// A run of the plain text drawn in one colour: bytes [begin, end).
struct ColorSpan {
    size_t begin = 0, end = 0;
    Color color;
    bool operator==(const ColorSpan&) const = default;
};

struct SpannedText {
    std::string plain;
    std::vector<ColorSpan> spans;  // cover plain in order, none empty
};

// Strips colour tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue, white, black,
// yellow, cyan, magenta, grey, gray, orange) and </color>, nested. A malformed tag, or a closing tag without
// an opening one, stays literal text.
SpannedText splitColorTags(std::string_view text, const Color& base);

}  // namespace engine
