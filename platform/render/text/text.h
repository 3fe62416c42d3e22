#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vec.h"
#include "platform/render/text/script.h"

namespace engine {
class Texture2D;
}

namespace engine::text {

class Face;

enum class Align { Left, Center, Right, Auto };  // Auto: by the paragraph's direction

struct TextStyle {
    float size = 32;  // pixels
    Color color = Color::white();
    std::string language = "en";  // BCP-47 tag of the display language (zh-CN, ja, ar, ...)
    Align align = Align::Auto;
    float wrapWidth = 0;  // pixels; 0: no wrapping
    float lineSpacing = 1;
    bool richText = false;  // off for texts from servers or players
    bool operator==(const TextStyle&) const = default;
};

// A piece of a line shaped with one face, script, direction and colour.
struct TextRun {
    std::u32string text;  // logical order
    std::string utf8;
    const Face* face = nullptr;
    Script script = Script::Latin;
    bool rtl = false;
    Color color;
    float x = 0;  // left edge inside the line
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // left to right as placed
    bool rtl = false;           // paragraph direction
    float x = 0;                // alignment offset inside the box
    float top = 0, baseline = 0, height = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0;  // the box: wrap width (when set) by the lines' height
};

// Paragraphs split at '\n'; runs split by script (spaces, punctuation and digits join a neighbour; digits
// next to right-to-left text keep their own left-to-right run) and by colour; breaks at spaces, between CJK
// characters and, when nothing better fits, between Thai clusters. Invalid UTF-8 shows as U+FFFD.
TextLayout layout(std::string_view utf8, const TextStyle& style);
Vec2 measure(std::string_view utf8, const TextStyle& style);
// The text as a texture (cached, least recently used, 256 entries); at most 4096 pixels a side, the rest cut
// with a warning.
std::shared_ptr<Texture2D> render(std::string_view utf8, const TextStyle& style);

// fontconfig's language tag for a BCP-47 tag: "zh-CN" -> "zh-cn".
std::string fontconfigLanguage(std::string_view bcp47);
// Whether a face has a code point (tests).
bool faceProvides(const Face* face, char32_t cp);
std::string faceName(const Face* face);  // "family (file#index)"

inline constexpr int kMaxTextPixels = 4096;
inline constexpr size_t kTextCacheEntries = 256;

}  // namespace engine::text
