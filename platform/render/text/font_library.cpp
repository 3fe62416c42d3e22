/*
 * Picks font files through fontconfig and opens them through SDL_ttf. A request first looks up a
 * remembered file choice for its script or code point and language, then a face for that file and
 * size. Faces of different sizes share one opened font, which is switched to the needed size on
 * each access. Choices and faces are kept until the library is destroyed, so returned face
 * pointers stay valid that long.
 */
#include "platform/render/text/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string_view>

#include "platform/base/log.h"
#include "platform/time/runtime.h"

// System libraries' own leaks, told to the leak checker of sanitizer builds instead of failing every run:
// fontconfig keeps a few bytes of its parsed configuration unreachable once fonts are sorted, and the desktop
// bus library, which SDL opens for a window, keeps its connection data to the end. Nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace engine::text {

OpenedFont::~OpenedFont() { TTF_CloseFont(font_); }

_TTF_Font* OpenedFont::at(int size) {
    // size_ changes only on success, so after a failure the next call tries again.
    if (size != size_ && TTF_SetFontSize(font_, size) == 0) size_ = size;
    return font_;
}

Face::Face(std::string file, int index, int size, std::string family, OpenedFont* font)
    : file_(std::move(file)), index_(index), size_(size), family_(std::move(family)), font_(font) {}
// Like the metrics below, this goes through font(), which sets the size first; another face may
// have left the shared font at a different one.
bool Face::provides(char32_t cp) const { return TTF_GlyphIsProvided32(font(), cp) != 0; }
int Face::ascent() const { return TTF_FontAscent(font()); }
// SDL_ttf reports the descent as a negative number, hence the sign change.
int Face::descent() const { return -TTF_FontDescent(font()); }
int Face::lineSkip() const { return TTF_FontLineSkip(font()); }

FontLibrary& FontLibrary::current() { return Runtime::current().service<FontLibrary>(); }

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        log::error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    if (!FcInit()) {
        log::error("text: fontconfig cannot start");
        // The destructor calls TTF_Quit only when ready_ is set, so this early exit has to undo
        // TTF_Init itself.
        TTF_Quit();
        return;
    }
    ready_ = true;
}

FontLibrary::~FontLibrary() {
    // Order matters: faces point into the opened fonts, and those must be closed before SDL_ttf
    // shuts down. Left to member destruction, they would be closed after TTF_Quit.
    faces_.clear();
    opened_.clear();
    if (ready_) TTF_Quit();
}

namespace {
bool usableFile(std::string_view f) {
    auto ends = [&](std::string_view e) {
        return f.size() >= e.size() && f.compare(f.size() - e.size(), e.size(), e) == 0;
    };
    // Only all-lower or all-upper case endings match; files with other endings are passed over.
    return ends(".ttf") || ends(".otf") || ends(".ttc") || ends(".TTF") || ends(".OTF") || ends(".TTC");
}
}  // namespace

FontLibrary::FontFile FontLibrary::choose(const std::string& lang, const char32_t* cps, size_t count,
                                          bool preferNoto) {
    FontFile best;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!lang.empty()) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // FcFalse turns trimming off, so fonts that add no new characters stay in the list. A trimmed
    // list could lack the Noto face the first pass looks for.
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    FcPatternDestroy(pat);
    if (!set) return best;
    // Two passes: a regular upright Noto Sans face first (when asked), then any face that has the characters.
    for (int pass = preferNoto ? 0 : 1; pass < 2 && !best.found; ++pass)
        for (int i = 0; i < set->nfont && !best.found; ++i) {
            FcPattern* f = set->fonts[i];
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            FcCharSet* charset = nullptr;
            // These defaults stand when the pattern lacks the property, so a font that states no
            // weight or slant counts as regular and upright.
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
            if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch ||
                !usableFile(reinterpret_cast<char*>(file)))
                continue;
            FcPatternGetInteger(f, FC_INDEX, 0, &index);
            FcPatternGetString(f, FC_FAMILY, 0, &family);
            FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(f, FC_SLANT, 0, &slant);
            FcPatternGetInteger(f, FC_SPACING, 0, &spacing);
            if (FcPatternGetCharSet(f, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            bool covers = true;
            for (size_t k = 0; k < count && covers; ++k) covers = FcCharSetHasChar(charset, cps[k]);
            if (!covers) continue;
            std::string fam = family ? reinterpret_cast<char*>(family) : "";
            if (pass == 0) {
                // rfind with position 0 is a prefix test. "Noto Sans CJK SC" passes, while "Noto
                // Serif" and "Noto Sans Mono" do not.
                bool noto = fam.rfind("Noto Sans", 0) == 0 && fam.find("Mono") == std::string::npos &&
                            fam.find("Display") == std::string::npos && fam.find("UI") == std::string::npos;
                if (!noto || weight != FC_WEIGHT_REGULAR || slant != FC_SLANT_ROMAN || spacing == FC_MONO)
                    continue;
            }
            // The strings belong to the font set, so they are copied here before it is destroyed.
            // Setting found ends both loops.
            best = {reinterpret_cast<char*>(file), index, fam, true};
        }
    FcFontSetDestroy(set);
    return best;
}

FontLibrary::FontFile FontLibrary::standIn() {
    static const char32_t a = 'a';
    // Any font with a Latin letter will do: a Noto Sans face if there is one, otherwise the first
    // match without a language preference.
    FontFile f = choose("en", &a, 1, true);
    if (!f.found) f = choose("", &a, 1, false);
    return f;
}

const Face* FontLibrary::open(const FontFile& f, int size) {
    auto key = std::make_tuple(f.file, f.index, size);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    // operator[] leaves an empty slot when opening fails, so a request for another size tries the
    // file again.
    auto& opened = opened_[std::make_pair(f.file, f.index)];
    if (!opened) {
        TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), size, f.index);
        if (!font) {
            log::error("text: cannot open " + f.file + ": " + TTF_GetError());
            // A stored null remembers the failure, so this size is neither retried nor logged
            // again.
            faces_[key] = nullptr;
            return nullptr;
        }
        opened = std::make_unique<OpenedFont>(font, size);
    }
    auto face = std::make_unique<Face>(f.file, f.index, size, f.family, opened.get());
    const Face* p = face.get();
    faces_[key] = std::move(face);
    return p;
}

const Face* FontLibrary::primary(Script script, const std::string& lang, int size) {
    if (!ready_) return nullptr;
    // Size is not part of the key, since the choice of file does not depend on it; one fontconfig
    // search serves every size.
    auto key = std::make_pair(static_cast<int>(script), lang);
    auto it = primaryChoice_.find(key);
    if (it == primaryChoice_.end()) {
        char32_t sample = sampleOf(script);
        FontFile f = choose(lang, &sample, 1, true);
        if (!f.found) f = choose(lang, &sample, 1, false);
        if (!f.found) {
            // The flag is per script, so asking for the same script in a second language logs
            // nothing more.
            if (!warnedMissing_[static_cast<int>(script)]) {
                warnedMissing_[static_cast<int>(script)] = true;
                log::error(std::string("text: no font for the ") + iso15924(script) +
                           " script; install fonts-noto-core and fonts-noto-cjk (Noto Sans stands in)");
            }
            f = standIn();
        }
        it = primaryChoice_.emplace(key, f).first;
    }
    if (!it->second.found) return nullptr;
    return open(it->second, size);
}

const Face* FontLibrary::fallback(char32_t cp, const std::string& lang, int size) {
    if (!ready_) return nullptr;
    auto key = std::make_pair(cp, lang);
    auto it = fallbackChoice_.find(key);
    if (it == fallbackChoice_.end()) {
        FontFile f = choose(lang, &cp, 1, true);
        if (!f.found) f = choose(lang, &cp, 1, false);
        // Misses are stored too. Without that, each use of a character no font has would sort the
        // system's fonts again.
        it = fallbackChoice_.emplace(key, f).first;
    }
    if (!it->second.found) return nullptr;
    return open(it->second, size);
}

}  // namespace engine::text
