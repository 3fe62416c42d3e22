#pragma once

struct ImFont;
struct ImFontAtlas;

namespace engine::gui {

// Sizes the GUI fonts are baked at; other sizes scale the nearest.
inline constexpr float kBakedFontSizes[] = {10, 13, 20, 26, 40};
inline constexpr int kBakedFontCount = 5;

// The process-wide font atlas, built on first use: Noto Sans with Noto Sans CJK SC merged over the common
// Chinese range, found through fontconfig. Without those fonts, ImGui's own font stands in (one error).
ImFontAtlas& fontAtlas();
ImFont* bakedFont(int index);

}  // namespace engine::gui
