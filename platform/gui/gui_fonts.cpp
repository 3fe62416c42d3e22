#include "platform/gui/gui_fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A font file read once; every baked size uses the same bytes (the atlas does not own or copy them).
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ImFont* addShared(ImFontAtlas& atlas, std::vector<unsigned char>& bytes, int faceIndex, float size,
                  bool merge, const ImWchar* ranges) {
    if (bytes.empty()) return nullptr;
    ImFontConfig cfg;
    cfg.FontNo = faceIndex;
    cfg.MergeMode = merge;
    cfg.FontDataOwnedByAtlas = false;
    return atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), size, &cfg, ranges);
}

// Han glyphs are baked up to this size only: each larger size costs megabytes of atlas, and larger text in
// the panel is Latin (titles, buttons).
constexpr float kLargestHanSize = 20;

struct Atlas {
    ImFontAtlas atlas;
    ImFont* fonts[kBakedFontCount] = {};
    std::vector<unsigned char> latinBytes, hanBytes;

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
        if (!latin.path.empty()) latinBytes = readFile(latin.path);
        if (!han.path.empty()) hanBytes = readFile(han.path);
        for (int i = 0; i < kBakedFontCount; ++i) {
            float size = kBakedFontSizes[i];
            ImFont* f =
                addShared(atlas, latinBytes, latin.index, size, false, atlas.GetGlyphRangesCyrillic());
            if (!f) {
                ImFontConfig cfg;
                cfg.SizePixels = size;
                f = atlas.AddFontDefault(&cfg);
            } else if (size <= kLargestHanSize) {
                addShared(atlas, hanBytes, han.index, size, true,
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
