#pragma once

#include <cstdint>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace engine::gui {

// Sizes the GUI fonts are baked at; other sizes scale the nearest.
inline constexpr float kBakedFontSizes[] = {10, 13, 20, 26, 40};
inline constexpr int kBakedFontCount = 5;

// The process-wide font atlas, built on first use: Noto Sans with Noto Sans CJK SC, found through fontconfig
// and mapped, not read. Only space and the fallback marks are baked at start; other glyphs are drawn into the
// atlas when text first needs them. Without those fonts, ImGui's own font stands in (one error).
ImFontAtlas& fontAtlas();
ImFont* bakedFont(int index);
// Draws into the atlas the glyphs of text that font lacks, before the text is measured or drawn.
void requireGlyphs(ImFont* font, std::string_view text);
// Changes whenever the atlas pixels change (a new upload is due).
uint64_t atlasVersion();

}  // namespace engine::gui
