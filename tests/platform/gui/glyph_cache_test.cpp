/*
 * Checks that glyphs are added on demand to a font atlas that is already built, and that text
 * which cannot be served leaves things as they were. SmallAtlas bakes two characters, reserves one
 * free rectangle in the texture and attaches the cache to it. The tests then call require with
 * some text and look at the font through ImGui's own lookups. The parameterized test at the end
 * does the same for the panel's baked fonts through requireGlyphs.
 */
#include "platform/gui/glyph_cache.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/gui/gui_fonts.h"

namespace engine::gui {
namespace {

// An atlas of the library's built-in font with space and '?' baked and a free region of the given size.
struct SmallAtlas {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    // Declared after atlas, so it is destroyed first, while the font data and pixels it was given
    // still exist.
    GlyphCache cache;

    SmallAtlas(int regionWidth, int regionHeight) {
        // Inclusive first and last pairs, ended by 0. ImGui keeps the pointer and does not copy
        // the ranges, so the array has to outlive the constructor, which static ensures.
        static const ImWchar start[] = {0x20, 0x20, 0x3F, 0x3F, 0};
        ImFontConfig cfg;
        cfg.GlyphRanges = start;
        font = atlas.AddFontDefault(&cfg);
        atlas.TexDesiredWidth = 1024;
        // Reserve the rectangle before GetTexDataAsAlpha8: that call builds the atlas and packs
        // custom rectangles together with the baked glyphs.
        int region = atlas.AddCustomRectRegular(regionWidth, regionHeight);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
        cache.addFace(static_cast<const unsigned char*>(atlas.ConfigData[0].FontData), 0, nullptr, 0);
        cache.attach(atlas, region);
    }

    // The alpha bytes under a glyph's texture rectangle.
    std::vector<unsigned char> pixelsOf(const ImFontGlyph& g) const {
        // Texture coordinates are fractions of the atlas size. Adding 0.5 rounds to the nearest
        // texel, so a product of 36.9999 gives 37 and not 36.
        int x0 = static_cast<int>(g.U0 * static_cast<float>(atlas.TexWidth) + 0.5f);
        int x1 = static_cast<int>(g.U1 * static_cast<float>(atlas.TexWidth) + 0.5f);
        int y0 = static_cast<int>(g.V0 * static_cast<float>(atlas.TexHeight) + 0.5f);
        int y1 = static_cast<int>(g.V1 * static_cast<float>(atlas.TexHeight) + 0.5f);
        std::vector<unsigned char> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(atlas.TexPixelsAlpha8[y * atlas.TexWidth + x]);
        return out;
    }
};

TEST(GlyphCache, AddsMissingGlyphsOnceAndMovesNoneAlreadyPlaced) {
    SmallAtlas a(512, 256);
    ASSERT_TRUE(a.cache.attached());
    EXPECT_EQ(a.font->FindGlyphNoFallback('Q'), nullptr);
    uint64_t before = a.cache.version();
    EXPECT_TRUE(a.cache.require(a.font, "Q"));
    EXPECT_GT(a.cache.version(), before);
    const ImFontGlyph* q = a.font->FindGlyphNoFallback('Q');
    ASSERT_NE(q, nullptr);
    // A copy, because adding glyphs can reallocate the font's glyph array and leave q dangling.
    ImFontGlyph kept = *q;
    std::vector<unsigned char> pixels = a.pixelsOf(kept);
    // At least one byte is not zero, so the glyph was really drawn. An empty rectangle fails as
    // well, since both sides would be 0.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));

    EXPECT_FALSE(a.cache.require(a.font, "QQ"));  // nothing new: no change, no upload
    EXPECT_TRUE(a.cache.require(a.font, "The quick brown fox jumps over the lazy dog 0123456789"));
    const ImFontGlyph* again = a.font->FindGlyphNoFallback('Q');
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::memcmp(again, &kept, sizeof kept), 0);
    EXPECT_EQ(a.pixelsOf(*again), pixels);
    EXPECT_NE(a.font->FindGlyphNoFallback('z'), nullptr);
    EXPECT_EQ(a.font->FindGlyph('\t')->AdvanceX, a.font->FindGlyph(' ')->AdvanceX * 4);  // the tab kept
}

TEST(GlyphCache, AFullRegionWarnsOnceAndLeavesTheRestToTheFallback) {
    // 40 by 20 is 800 texels, about 15 for each of the 52 letters requested below, too few to hold
    // them all.
    SmallAtlas a(40, 20);
    log::Capture capture;
    a.cache.require(a.font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    a.cache.require(a.font, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_TRUE(a.cache.full());
    EXPECT_EQ(capture.count(log::Kind::Warning, "glyph atlas is full"), 1);
    EXPECT_EQ(a.font->FindGlyphNoFallback('z'), nullptr);
    EXPECT_EQ(a.font->FindGlyph('z'), a.font->FindGlyph('?'));
}

TEST(GlyphCache, TextWithoutFacesOrInvalidBytesChangesNothing) {
    SmallAtlas a(128, 64);
    ASSERT_TRUE(a.cache.attached());
    EXPECT_FALSE(a.cache.require(nullptr, "A"));
    // The bytes ff and fe never occur in UTF-8, and the other two are control characters.
    EXPECT_FALSE(a.cache.require(a.font, "\xff\xfe\x01\n"));
    EXPECT_FALSE(a.cache.require(a.font, "\xe8\xaf\xad"));  // a Han character the built-in font lacks
    GlyphCache unattached;
    EXPECT_FALSE(unattached.require(a.font, "B"));
}

// The panel's own fonts: every language of the labels gets its glyphs at every baked size, the Han ones
// at sizes that used to show only the fallback too.
struct PanelCase {
    const char* name;
    const char* text;
    // Also indexes kBakedFontSizes in the failure message, so that array and bakedFont must keep
    // the same order.
    int fontIndex;
};

class PanelGlyphs : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelGlyphs, EveryCharacterGetsItsOwnGlyph) {
    const PanelCase& c = GetParam();
    ImFont* font = bakedFont(c.fontIndex);
    requireGlyphs(font, c.text);
    const char* s = c.text;
    const char* end = s + std::strlen(s);
    while (s < end) {
        unsigned cp = 0;
        // Advances by the bytes decoded, 2 for a Cyrillic letter and 3 for a Han character; end
        // keeps the decoder inside the text.
        s += ImTextCharFromUtf8(&cp, s, end);
        // FindGlyph would return the fallback here and hide a missing glyph.
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(cp)), nullptr)
            << "U+" << std::hex << cp << " at " << kBakedFontSizes[c.fontIndex] << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gui, PanelGlyphs,
    ::testing::Values(PanelCase{"latin_13", "Clicks: 0", 1},
                      PanelCase{"latin_accents_40", "Español Français", 4},
                      PanelCase{"cyrillic_26", "Привет", 3}, PanelCase{"han_10", "语言跟随", 0},
                      PanelCase{"han_40", "系统语言", 4}, PanelCase{"kana_20", "こんにちは", 2},
                      PanelCase{"hangul_13", "안녕", 1}, PanelCase{"fullwidth_13", "快速测试，跳过。", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::gui
