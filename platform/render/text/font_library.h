#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/text/script.h"

struct _TTF_Font;

namespace engine::text {

// One face of a font file opened once for all its sizes; each use sets the size it needs.
class OpenedFont {
   public:
    OpenedFont(_TTF_Font* font, int size) : font_(font), size_(size) {}
    ~OpenedFont();
    OpenedFont(const OpenedFont&) = delete;
    OpenedFont& operator=(const OpenedFont&) = delete;

    _TTF_Font* at(int size);

   private:
    _TTF_Font* font_;
    int size_;
};

// One face at one pixel size.
class Face {
   public:
    Face(std::string file, int index, int size, std::string family, OpenedFont* font);
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    const std::string& file() const { return file_; }
    int index() const { return index_; }
    int size() const { return size_; }
    const std::string& family() const { return family_; }
    // The opened font, set to this face's size.
    _TTF_Font* font() const { return font_->at(size_); }
    bool provides(char32_t cp) const;
    int ascent() const;
    int descent() const;  // below the baseline, positive
    int lineSkip() const;

   private:
    std::string file_;
    int index_, size_;
    std::string family_;
    OpenedFont* font_;
};

// Faces found through fontconfig by script and language, opened with SDL_ttf once per (file, index) and
// cached per (file, index, size); per code point fallback for what a face lacks. One per engine.
class FontLibrary {
   public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    static FontLibrary& current();

    bool ready() const { return ready_; }
    // The face for a script in a language (fontconfig's lang tag, e.g. "zh-cn"); never null while ready().
    const Face* primary(Script script, const std::string& lang, int size);
    // A face that has cp, or null.
    const Face* fallback(char32_t cp, const std::string& lang, int size);

   private:
    struct FontFile {
        std::string file;
        int index = 0;
        std::string family;
        bool found = false;
    };
    FontFile choose(const std::string& lang, const char32_t* cps, size_t count, bool preferNoto);
    FontFile standIn();
    const Face* open(const FontFile& f, int size);

    bool ready_ = false;
    std::map<std::pair<int, std::string>, FontFile> primaryChoice_;
    std::map<std::pair<char32_t, std::string>, FontFile> fallbackChoice_;
    std::map<std::pair<std::string, int>, std::unique_ptr<OpenedFont>> opened_;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Face>> faces_;
    bool warnedMissing_[static_cast<int>(Script::Count)] = {};
};

}  // namespace engine::text
