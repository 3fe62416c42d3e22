#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::gui {

// Glyphs rasterised on first use into a region of the GUI font atlas kept free for them. A glyph once placed
// never moves, so text laid out earlier in the same frame stays right. Faces are asked in the order they
// were added: first every face whose preferred ranges hold the character (at sizes up to its largest
// preferred size), then any face that has it.
class GlyphCache {
   public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // data stays valid for the cache's life; preferred is a zero-ended list of inclusive pairs (as the GUI
    // library gives its ranges), or null.
    bool addFace(const unsigned char* data, int faceIndex, const unsigned short* preferred,
                 float largestPreferredSize);
    // After the atlas is built: the custom rectangle it reserved for the cache.
    void attach(ImFontAtlas& atlas, int customRect);
    bool attached() const { return pixels_ != nullptr; }

    // Adds to font the glyphs of the UTF-8 text it lacks and some face has; true when any was added.
    bool require(ImFont* font, std::string_view text);
    // Changes whenever atlas pixels change.
    uint64_t version() const { return version_; }
    bool full() const { return full_; }

   private:
    struct Face;
    const Face* faceFor(unsigned cp, float size) const;
    void rasterize(ImFont* font, const Face& face, std::vector<int>& codepoints);

    std::vector<std::unique_ptr<Face>> faces_;
    struct Pack;
    std::unique_ptr<Pack> pack_;
    ImFontAtlas* atlas_ = nullptr;
    unsigned char* pixels_ = nullptr;
    int regionX_ = 0, regionY_ = 0;
    std::unordered_map<const ImFont*, std::vector<bool>> tried_;  // per font: code points looked up already
    uint64_t version_ = 0;
    bool full_ = false;
};

}  // namespace engine::gui
