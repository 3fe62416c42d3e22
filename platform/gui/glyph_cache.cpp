/*
 * Finds the characters of a text that a font lacks, picks a face for each, renders them into the
 * reserved atlas rectangle and registers them as glyphs of that font. Faces and the atlas region
 * come first, then require; until both are there it returns false without marking any character as
 * tried. One packing context lives across the calls, so each batch goes into the space that
 * earlier batches left.
 */
#include "platform/gui/glyph_cache.h"

#include <imgui.h>
#include <imgui_internal.h>
// clang-format off
#include <stb_rect_pack.h>
#include <stb_truetype.h>
// clang-format on

#include <algorithm>

#include "platform/base/log.h"

namespace engine::gui {

// Face walks its ranges as unsigned short; with a 32-bit ImWchar the library's lists would be
// misread.
static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the preferred ranges are the library's own");

struct GlyphCache::Face {
    stbtt_fontinfo info{};
    const unsigned short* preferred = nullptr;
    float largestPreferredSize = 0;

    bool has(unsigned cp) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }
    bool prefers(unsigned cp, float size) const {
        if (!preferred || size > largestPreferredSize) return false;
        // Pairs are walked until one starts with 0. With {0x3040, 0x30FF, 0}, 0x3042 matches the
        // first pair, while 0x4E00 steps on to the 0 and is not preferred.
        for (const unsigned short* r = preferred; r[0]; r += 2)
            if (cp >= r[0] && cp <= r[1]) return true;
        return false;
    }
};

struct GlyphCache::Pack {
    stbtt_pack_context context{};
    ImFontConfig config;  // the library's defaults: oversampling, advance clamps
    bool begun = false;
    // PackEnd frees what PackBegin allocated, so it runs only after a start that succeeded.
    ~Pack() {
        if (begun) stbtt_PackEnd(&context);
    }
};

GlyphCache::GlyphCache() : pack_(std::make_unique<Pack>()) {}
GlyphCache::~GlyphCache() = default;

bool GlyphCache::addFace(const unsigned char* data, int faceIndex, const unsigned short* preferred,
                         float largestPreferredSize) {
    auto face = std::make_unique<Face>();
    int offset = stbtt_GetFontOffsetForIndex(data, faceIndex);
    // A negative offset means the data holds no face of that index. The face joins faces_ only
    // after both checks, so faceFor never meets a half-initialised one.
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) return false;
    face->preferred = preferred;
    face->largestPreferredSize = largestPreferredSize;
    faces_.push_back(std::move(face));
    return true;
}

void GlyphCache::attach(ImFontAtlas& atlas, int customRect) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(customRect);
    if (!r || !r->IsPacked() || !atlas.TexPixelsAlpha8) return;
    atlas_ = &atlas;
    regionX_ = r->X;
    regionY_ = r->Y;
    // The pixels are set after the start, as the start would clear width * height bytes from the first.
    if (!stbtt_PackBegin(&pack_->context, nullptr, r->Width, r->Height, atlas.TexWidth, atlas.TexGlyphPadding,
                         nullptr))
        return;
    pack_->begun = true;
    // The region's first byte: with TexWidth 512, Y 10 and X 4 it is 10 * 512 + 4 = 5124. The
    // context keeps the whole atlas width as its stride, so its coordinates are relative to the
    // region.
    pixels_ = atlas.TexPixelsAlpha8 + static_cast<size_t>(r->Y) * atlas.TexWidth + r->X;
    pack_->context.pixels = pixels_;
}

const GlyphCache::Face* GlyphCache::faceFor(unsigned cp, float size) const {
    for (auto& f : faces_)
        if (f->prefers(cp, size) && f->has(cp)) return f.get();
    for (auto& f : faces_)
        if (f->has(cp)) return f.get();
    return nullptr;
}

bool GlyphCache::require(ImFont* font, std::string_view text) {
    if (!font || !attached() || faces_.empty()) return false;
    std::vector<bool>& tried = tried_[font];
    if (tried.empty()) tried.assign(IM_UNICODE_CODEPOINT_MAX + 1, false);
    std::vector<std::pair<const Face*, std::vector<int>>> wanted;
    const char* s = text.data();
    const char* end = s + text.size();
    while (s < end) {
        unsigned cp = 0;
        int n = ImTextCharFromUtf8(&cp, s, end);
        // Moves on by at least one byte, so the loop ends whatever the decoder returns.
        s += n > 0 ? n : 1;
        if (cp < 0x20 || cp > IM_UNICODE_CODEPOINT_MAX || tried[cp]) continue;
        // Marked before the lookups, so a character that no face has, or that finds no room later,
        // costs one search per font and not one per call.
        tried[cp] = true;
        if (font->FindGlyphNoFallback(static_cast<ImWchar>(cp))) continue;
        const Face* face = faceFor(cp, font->FontSize);
        if (!face) continue;
        // Characters are grouped by face because a packing call renders from a single font.
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](auto& w) { return w.first == face; });
        if (it == wanted.end()) it = wanted.insert(wanted.end(), {face, {}});
        it->second.push_back(static_cast<int>(cp));
    }
    if (wanted.empty()) return false;
    // The lookup build appends a tab glyph at the end each time it does not find one there.
    if (!font->Glyphs.empty() && font->Glyphs.back().Codepoint == '\t') font->Glyphs.pop_back();
    for (auto& [face, cps] : wanted) rasterize(font, *face, cps);
    // AddGlyph only appends to the glyph list; FindGlyph sees the new entries once the lookup
    // table is rebuilt.
    font->BuildLookupTable();
    ++version_;
    return true;
}

void GlyphCache::rasterize(ImFont* font, const Face& face, std::vector<int>& codepoints) {
    Pack& p = *pack_;
    int count = static_cast<int>(codepoints.size());
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<stbrp_rect> rects(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = font->FontSize;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = count;
    range.chardata_for_range = packed.data();
    stbtt_PackSetOversampling(&p.context, static_cast<unsigned>(p.config.OversampleH),
                              static_cast<unsigned>(p.config.OversampleV));
    stbtt_PackFontRangesGatherRects(&p.context, &face.info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&p.context, rects.data(), count);
    stbtt_PackFontRangesRenderIntoRects(&p.context, &face.info, &range, 1, rects.data());
    const float iw = 1.0f / static_cast<float>(atlas_->TexWidth);
    const float ih = 1.0f / static_cast<float>(atlas_->TexHeight);
    const float offY = IM_ROUND(font->Ascent);  // every face sits on the first face's baseline
    for (int i = 0; i < count; ++i) {
        // Characters without room are skipped one by one, so smaller ones in the same batch can
        // still be placed. full_ keeps the warning to a single time.
        if (!rects[static_cast<size_t>(i)].was_packed) {
            if (!full_)
                log::warning("gui: the glyph atlas is full; characters not drawn yet show as the fallback");
            full_ = true;
            continue;
        }
        const stbtt_packedchar& pc = packed[static_cast<size_t>(i)];
        // Packed positions are relative to the region, so its corner is added before scaling to
        // 0..1. With regionX_ 4, x0 60 and TexWidth 512, u0 is 64 / 512 = 0.125.
        font->AddGlyph(&p.config, static_cast<ImWchar>(codepoints[static_cast<size_t>(i)]), pc.xoff,
                       pc.yoff + offY, pc.xoff2, pc.yoff2 + offY, static_cast<float>(regionX_ + pc.x0) * iw,
                       static_cast<float>(regionY_ + pc.y0) * ih, static_cast<float>(regionX_ + pc.x1) * iw,
                       static_cast<float>(regionY_ + pc.y1) * ih, pc.xadvance);
    }
}

}  // namespace engine::gui
