#include "platform/gui/gui_fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <string>

#include "platform/base/log.h"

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

struct Atlas {
    ImFontAtlas atlas;
    ImFont* fonts[kBakedFontCount] = {};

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
        atlas.TexDesiredWidth = 4096;
        for (int i = 0; i < kBakedFontCount; ++i) {
            float size = kBakedFontSizes[i];
            ImFont* f = nullptr;
            if (!latin.path.empty()) {
                ImFontConfig cfg;
                cfg.FontNo = latin.index;
                f = atlas.AddFontFromFileTTF(latin.path.c_str(), size, &cfg, atlas.GetGlyphRangesCyrillic());
            }
            if (!f) {
                ImFontConfig cfg;
                cfg.SizePixels = size;
                f = atlas.AddFontDefault(&cfg);
            } else if (!han.path.empty()) {
                ImFontConfig cfg;
                cfg.FontNo = han.index;
                cfg.MergeMode = true;
                atlas.AddFontFromFileTTF(han.path.c_str(), size, &cfg,
                                         atlas.GetGlyphRangesChineseSimplifiedCommon());
            }
            fonts[i] = f;
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas.GetTexDataAsAlpha8(&pixels, &w, &h);  // a quarter of the RGBA size; drawing expands it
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

}  // namespace engine::gui
