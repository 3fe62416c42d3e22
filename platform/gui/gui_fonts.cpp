#include "platform/gui/gui_fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/gui/font_bytes.h"
#include "platform/gui/glyph_cache.h"

namespace engine::gui {
namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

// The file fontconfig gives for a family, only when the match really is that family.
FontFile findFont(FcConfig* config, const char* family, const char* lang) {
    FontFile out;
    if (!config) return out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(found)).rfind(family, 0) == 0) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            out.path = reinterpret_cast<char*>(file);
            out.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

// Added with the atlas owning the bytes, so it does not copy them per size; the ownership is taken back
// once the atlas is built (the bytes are mapped and outlive it).
ImFont* addMapped(ImFontAtlas& atlas, const FontBytes* bytes, int faceIndex, float size, bool merge,
                  const ImWchar* ranges) {
    if (!bytes || bytes->empty()) return nullptr;
    ImFontConfig cfg;
    cfg.FontNo = faceIndex;
    cfg.MergeMode = merge;
    cfg.FontDataOwnedByAtlas = true;
    return atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes->data()),
                                      static_cast<int>(bytes->size()), size, &cfg, ranges);
}

// Han glyphs were baked up to this size only; larger text in the panel is Latin (titles, buttons). The
// glyph cache keeps that choice for the characters it was made for.
constexpr float kLargestHanSize = 20;
// The atlas region that glyphs are drawn into on first use.
constexpr int kAtlasWidth = 1024;
constexpr int kGlyphRegionWidth = 1020, kGlyphRegionHeight = 1024;

// What is baked at start: space and the fallback marks. Everything else comes through the glyph cache.
const ImWchar kLatinStart[] = {0x20, 0x20, 0x3F, 0x3F, 0};
const ImWchar kHanStart[] = {0xFFFD, 0xFFFD, 0};

struct Atlas {
    ImFontAtlas atlas;
    ImFont* fonts[kBakedFontCount] = {};
    std::unique_ptr<FontBytes> latinBytes, hanBytes;
    GlyphCache glyphs;

    Atlas() {
        // A configuration of our own, so nothing of fontconfig's shared state is kept.
        FcConfig* config = FcInitLoadConfigAndFonts();
        FontFile latin = findFont(config, "Noto Sans", nullptr);
        FontFile han = findFont(config, "Noto Sans CJK SC", "zh-cn");
        if (config) FcConfigDestroy(config);
        if (latin.path.empty() || han.path.empty())
            log::error(
                "gui: Noto Sans or Noto Sans CJK SC not found (install fonts-noto-core and "
                "fonts-noto-cjk); the built-in font stands in");
        atlas.TexDesiredWidth = kAtlasWidth;
        atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;  // a power of two would double the glyph region
        if (!latin.path.empty()) latinBytes = std::make_unique<FontBytes>(latin.path);
        if (!han.path.empty()) hanBytes = std::make_unique<FontBytes>(han.path);
        for (int i = 0; i < kBakedFontCount; ++i) {
            float size = kBakedFontSizes[i];
            ImFont* f = addMapped(atlas, latinBytes.get(), latin.index, size, false, kLatinStart);
            if (!f) {
                ImFontConfig cfg;
                cfg.SizePixels = size;
                f = atlas.AddFontDefault(&cfg);
            } else if (size <= kLargestHanSize) {
                addMapped(atlas, hanBytes.get(), han.index, size, true, kHanStart);
            }
            fonts[i] = f;
        }
        bool cached = latinBytes && !latinBytes->empty();
        int region = cached ? atlas.AddCustomRectRegular(kGlyphRegionWidth, kGlyphRegionHeight) : -1;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas.GetTexDataAsAlpha8(&pixels, &w, &h);  // a quarter of the RGBA size; drawing expands it
        for (ImFontConfig& cfg : atlas.ConfigData) cfg.FontDataOwnedByAtlas = false;
        if (!cached) return;
        glyphs.addFace(latinBytes->data(), latin.index, atlas.GetGlyphRangesCyrillic(), 1e9f);
        if (hanBytes && !hanBytes->empty())
            glyphs.addFace(hanBytes->data(), han.index, atlas.GetGlyphRangesChineseSimplifiedCommon(),
                           kLargestHanSize);
        glyphs.attach(atlas, region);
    }
};

Atlas& instance() {
    static Atlas* a = new Atlas();  // lives for the process; contexts share it
    return *a;
}

}  // namespace

ImFontAtlas& fontAtlas() { return instance().atlas; }

ImFont* bakedFont(int index) {
    if (index < 0 || index >= kBakedFontCount) index = 1;
    return instance().fonts[index];
}

void requireGlyphs(ImFont* font, std::string_view text) { instance().glyphs.require(font, text); }

uint64_t atlasVersion() { return instance().glyphs.version(); }

}  // namespace engine::gui
