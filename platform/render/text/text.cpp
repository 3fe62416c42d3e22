/*
 * Lays out UTF-8 text as lines of shaped runs and draws them into cached textures. layout decodes
 * the text, applies colour tags, builds a Paragraph for each '\n' section, picks break positions
 * and lets placeLine put the runs in visual order; measure and render both start from its result.
 * Paragraph resolves scripts before faces, because a face is looked up by script. Script and
 * direction are settings on the font object, so prepare has to run before each measuring or
 * drawing call. Finished textures sit in a TextCache taken from the current Runtime and are found
 * by text and style.
 */
#include "platform/render/text/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/render/text/font_library.h"
#include "platform/render/text/rich_text.h"
#include "platform/render/text/utf8.h"
#include "platform/render/texture.h"
#include "platform/time/runtime.h"

namespace engine::text {
namespace {

// One code point on its way into a run. script starts as the raw class and is overwritten by
// resolveScripts; a glyph whose face stays null takes no width and is not drawn.
struct Glyph {
    char32_t cp;
    Script script;
    Color color;
    const Face* face;
};

// Only ASCII letters are changed and '_' becomes '-', so zh_CN and zh-CN both give zh-cn, the form
// langIs compares with.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (char& c : out)
        if (c == '_') c = '-';
    return out;
}

// Matches whole subtags: the prefix zh accepts zh and zh-cn but not zho. Expects lang in the form
// that lower produces.
bool langIs(const std::string& lang, std::string_view prefix) {
    return lang.rfind(prefix, 0) == 0 && (lang.size() == prefix.size() || lang[prefix.size()] == '-');
}

// The language to look faces up with for a script: the style's own when it writes that script.
std::string langForScript(Script s, const std::string& lang) {
    auto any = [&](std::initializer_list<std::string_view> ls) {
        for (auto l : ls)
            if (langIs(lang, l)) return true;
        return false;
    };
    switch (s) {
        case Script::Han:
            return any({"zh", "ja", "ko"}) ? lang : "zh-cn";
        case Script::Hiragana:
        case Script::Katakana:
            return "ja";
        case Script::Hangul:
            return "ko";
        case Script::Arabic:
            return any({"ar", "fa"}) ? lang : "ar";
        case Script::Hebrew:
            return "he";
        case Script::Cyrillic:
            return any({"ru", "uk"}) ? lang : "ru";
        case Script::Greek:
            return "el";
        case Script::Thai:
            return "th";
        case Script::Devanagari:
            return "hi";
        default:
            // Latin text within one of the listed languages is looked up as en; other tags, such
            // as de, are passed on unchanged.
            return any({"zh", "ja", "ko", "ru", "uk", "ar", "fa", "th", "hi"}) ? "en" : lang;
    }
}

struct Params {
    int size;
    float lineSpacing;
    float wrap;
    std::string lang;
};

// Makes the style's numbers usable: a size of 0.3 rounds to 0 and is raised to 1, NaN or infinity
// gives 32, and a wrap width that is negative or not finite becomes 0, which turns wrapping off.
Params paramsOf(const TextStyle& st) {
    Params p;
    p.size = std::isfinite(st.size) ? std::clamp(static_cast<int>(std::lround(st.size)), 1, 512) : 32;
    p.lineSpacing = std::isfinite(st.lineSpacing) && st.lineSpacing > 0 ? st.lineSpacing : 1.f;
    p.wrap = std::isfinite(st.wrapWidth) && st.wrapWidth > 0 ? st.wrapWidth : 0.f;
    p.lang = fontconfigLanguage(st.language);
    return p;
}

// The font keeps these settings between calls, and runs of different scripts can share a font.
// Without this call a run would be shaped with whatever the previous one left behind.
void prepare(const Face* f, Script s, bool rtl) {
    TTF_SetFontScriptName(f->font(), iso15924(s));
    TTF_SetFontDirection(f->font(), rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Measures the run as a whole string, so kerning and joined letters count. The result is 0 without
// a face or when SDL_ttf fails, and the run then takes no room on the line.
float runWidth(const TextRun& r) {
    if (!r.face || r.utf8.empty()) return 0;
    prepare(r.face, r.script, r.rtl);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(r.face->font(), r.utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// The code points of one '\n' section, with script and face settled in the constructor and
// constant afterwards. Positions taken by its methods, and those found by breaks, index glyphs_
// and not the source text: dropped control characters shift the two apart.
class Paragraph {
   public:
    Paragraph(const ColoredText& src, size_t from, size_t to, const Params& p, FontLibrary& fonts) {
        for (size_t i = from; i < to; ++i) {
            char32_t cp = src.text[i];
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            if (cp < 0x20 || cp == 0x7F) continue;
            glyphs_.push_back({cp, scriptOf(cp), src.colors[i], nullptr});
        }
        resolveScripts(p.lang);
        assignFaces(p, fonts);
    }

    bool rtl() const { return rtl_; }
    size_t size() const { return glyphs_.size(); }
    const Glyph& at(size_t i) const { return glyphs_[i]; }

    // Runs of [a, b) in logical order.
    void runs(size_t a, size_t b, std::vector<TextRun>& out) const {
        out.clear();
        for (size_t i = a; i < b; ++i) {
            const Glyph& g = glyphs_[i];
            // A change of face, script or colour starts a new run, as one SDL_ttf call handles one
            // font, script and colour.
            if (out.empty() || out.back().face != g.face || out.back().script != g.script ||
                !(out.back().color == g.color)) {
                TextRun r;
                r.face = g.face;
                r.script = g.script;
                r.rtl = isRightToLeft(g.script);
                r.color = g.color;
                out.push_back(std::move(r));
            }
            out.back().text.push_back(g.cp);
            appendUtf8(out.back().utf8, g.cp);
        }
    }
    // Trailing spaces are not counted, so the space before a break cannot push a line over the
    // wrap width. Runs are rebuilt and measured on each call, which makes this the costly step of
    // line breaking.
    float width(size_t a, size_t b) const {
        while (b > a && isSpace(glyphs_[b - 1].cp)) --b;
        std::vector<TextRun> rs;
        runs(a, b, rs);
        float w = 0;
        for (auto& r : rs) w += runWidth(r);
        return w;
    }

   private:
    // Replaces the raw classes by concrete scripts. A character without its own script generally
    // takes the last strong one before it, else the next one after it, else Latin; digits and
    // marks have their own rules below.
    void resolveScripts(const std::string& lang) {
        const size_t n = glyphs_.size();
        // Paragraph direction: right to left for ar and fa, else by the first strong character.
        if (langIs(lang, "ar") || langIs(lang, "fa")) {
            rtl_ = true;
        } else {
            for (auto& g : glyphs_)
                if (isStrong(g.script)) {
                    rtl_ = isRightToLeft(g.script);
                    break;
                }
        }
        // next[i] is the nearest strong script at or after i, and the extra last entry lets next[i
        // + 1] be read for the last glyph. It is filled before the loop below overwrites the
        // scripts.
        std::vector<Script> next(n + 1, Script::Neutral);
        for (size_t i = n; i-- > 0;) next[i] = isStrong(glyphs_[i].script) ? glyphs_[i].script : next[i + 1];
        Script prev = Script::Neutral;
        bool prevDigit = false;
        for (size_t i = 0; i < n; ++i) {
            Script s = glyphs_[i].script;
            if (isStrong(s)) {
                prev = s;
                prevDigit = false;
                continue;
            }
            Script around = prev != Script::Neutral ? prev : next[i + 1];
            if (s == Script::Digit) {
                // Numbers beside right-to-left text form their own left-to-right run.
                s = (around == Script::Neutral || isRightToLeft(around)) ? Script::Latin : around;
                prevDigit = true;
            } else if (s == Script::Inherit && i > 0) {
                // The previous glyph is already resolved here, so a combining mark gets the final
                // script of the letter it sits on.
                s = glyphs_[i - 1].script;
            } else if (prevDigit && i + 1 < n && scriptOf(glyphs_[i + 1].cp) == Script::Digit &&
                       !isSpace(glyphs_[i].cp)) {
                // A digit has to follow directly: in "10, 30" the comma is followed by a space and
                // takes the surrounding script instead.
                s = glyphs_[i - 1].script;  // "1.5", "10:30" stay one number
            } else {
                s = around == Script::Neutral ? Script::Latin : around;
                prevDigit = false;
            }
            glyphs_[i].script = s;
        }
    }

    // Expects resolved scripts. A fallback is asked for only when a primary face exists but lacks
    // the character; without a primary face, a character other than a space keeps a null face.
    void assignFaces(const Params& p, FontLibrary& fonts) {
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            Glyph& g = glyphs_[i];
            std::string lang = langForScript(g.script, p.lang);
            const Face* f = fonts.primary(g.script, lang, p.size);
            // A space stays with the face of the glyph before it. After a character from a
            // fallback face, going back to the primary face for the space would cut the run in
            // two.
            if (isSpace(g.cp) && i > 0 && glyphs_[i - 1].face && glyphs_[i - 1].script == g.script) {
                g.face = glyphs_[i - 1].face;
                continue;
            }
            // When the fallback finds nothing either, the primary face is kept, so the character
            // still belongs to a run that can be drawn.
            if (f && !f->provides(g.cp) && !isSpace(g.cp))
                if (const Face* fb = fonts.fallback(g.cp, lang, p.size)) f = fb;
            g.face = f;
        }
    }

    std::vector<Glyph> glyphs_;
    bool rtl_ = false;
};

// Break positions (before index i) of a paragraph: after spaces and between CJK characters; Thai clusters
// separately, for when nothing better fits.
void breaks(const Paragraph& p, std::vector<size_t>& good, std::vector<size_t>& thai) {
    // Both lists come out in ascending order and never contain 0; fitting and layout depend on
    // both facts.
    good.clear();
    thai.clear();
    for (size_t i = 1; i < p.size(); ++i) {
        char32_t a = p.at(i - 1).cp, b = p.at(i).cp;
        // Only the end of a group of spaces gives a break: in "ab  cd", with two spaces, the one
        // position is 4.
        if (isSpace(a) && !isSpace(b))
            good.push_back(i);
        else if (isCjk(a) && isCjk(b))
            good.push_back(i);
        else if (scriptOf(a) == Script::Thai && scriptOf(b) == Script::Thai && !isThaiMark(b))
            thai.push_back(i);
    }
}

// Returns the last candidate after start whose line still fits, or 0 for none. It stops at the
// first one that is too wide, which relies on ascending candidates. For "aa bb cc" with breaks 3
// and 6 and room for "aa bb", it returns 6.
size_t fitting(const Paragraph& p, size_t start, const std::vector<size_t>& cands, float wrap) {
    size_t best = 0;
    for (size_t c : cands) {
        if (c <= start) continue;
        if (p.width(start, c) <= wrap)
            best = c;
        else
            break;
    }
    return best;
}

// Fills line with the runs of [a, b) in visual order, their x positions and the line's metrics.
// The baseline is still relative to the line's own top; layout adds the offset of the lines above.
void placeLine(const Paragraph& p, size_t a, size_t b, const Params& prm, FontLibrary& fonts,
               TextLine& line) {
    while (b > a && isSpace(p.at(b - 1).cp)) --b;
    p.runs(a, b, line.runs);
    line.rtl = p.rtl();
    if (line.rtl) {
        // Right to left: runs in reverse, but neighbouring left-to-right runs keep their order.
        std::reverse(line.runs.begin(), line.runs.end());
        // Logical runs A L1 L2 B, with A and B right-to-left, become B L2 L1 A by the first
        // reversal. This loop turns the inner pair back, giving B L1 L2 A.
        for (size_t i = 0; i < line.runs.size();) {
            if (line.runs[i].rtl) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < line.runs.size() && !line.runs[j].rtl) ++j;
            std::reverse(line.runs.begin() + static_cast<std::ptrdiff_t>(i),
                         line.runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    float x = 0;
    int ascent = 0, descent = 0, skip = 0;
    for (auto& r : line.runs) {
        r.width = runWidth(r);
        r.x = x;
        x += r.width;
        if (r.face) {
            ascent = std::max(ascent, r.face->ascent());
            descent = std::max(descent, r.face->descent());
            skip = std::max(skip, r.face->lineSkip());
        }
    }
    // An empty line has no run to take metrics from, so the primary Latin face supplies them and a
    // blank line keeps its height.
    if (line.runs.empty())
        if (const Face* f = fonts.primary(Script::Latin, langForScript(Script::Latin, prm.lang), prm.size))
            ascent = f->ascent(), descent = f->descent(), skip = f->lineSkip();
    line.width = x;
    // Extra spacing goes below the text, since the baseline depends on the ascent alone. Ascent
    // 30, descent 8, skip 40 and spacing 1.5 give height 60 and baseline 30.
    line.height = static_cast<float>(std::max(skip, ascent + descent)) * prm.lineSpacing;
    line.baseline = static_cast<float>(ascent);
}

// The front of entries_ is the most recent use, and index_ points into the list. std::list
// iterators survive a splice and the removal of other nodes, which keeps index_ valid while
// entries move.
class TextCache {
   public:
    std::shared_ptr<Texture2D> find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->second;
    }
    // Expects a key that find has just missed, as in render, so that the list and the index hold
    // one entry per key.
    void put(const std::string& key, std::shared_ptr<Texture2D> t) {
        entries_.emplace_front(key, std::move(t));
        index_[key] = entries_.begin();
        while (entries_.size() > kTextCacheEntries) {
            // The index entry goes first, because the key needed to find it is stored in the list
            // node being dropped.
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
    }

   private:
    std::list<std::pair<std::string, std::shared_ptr<Texture2D>>> entries_;
    std::unordered_map<std::string, decltype(entries_)::iterator> index_;
};

// Joins the text with each field of the style. A new field that changes the pixels has to be added
// here, or a texture made for another style would be returned. The colour goes in as four bytes,
// so colours that round to the same bytes share an entry.
std::string cacheKey(std::string_view utf8, const TextStyle& s) {
    std::string k(utf8);
    k += '\x1f';
    Color32 c(s.color);
    k += std::to_string(s.size) + "|" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
         std::to_string(c.b) + "," + std::to_string(c.a) + "|" + s.language + "|" +
         std::to_string(static_cast<int>(s.align)) + "|" + std::to_string(s.wrapWidth) + "|" +
         std::to_string(s.lineSpacing) + "|" + (s.richText ? "r" : "p");
    return k;
}

}  // namespace

std::string fontconfigLanguage(std::string_view bcp47) { return lower(bcp47); }

bool faceProvides(const Face* face, char32_t cp) { return face && face->provides(cp); }

std::string faceName(const Face* face) {
    if (!face) return "(none)";
    return face->family() + " (" + face->file() + "#" + std::to_string(face->index()) + ")";
}

// Returns no lines when the font library is not ready; otherwise there is at least one line, even
// for empty text.
TextLayout layout(std::string_view utf8, const TextStyle& style) {
    TextLayout out;
    FontLibrary& fonts = FontLibrary::current();
    if (!fonts.ready()) return out;
    Params prm = paramsOf(style);
    ColoredText src = applyRichText(decodeUtf8(utf8), style.color, style.richText);
    std::vector<size_t> good, thai;
    size_t from = 0;
    float top = 0;
    // The <= lets a text end in an empty paragraph: "a\n" has size 2, so from reaches 2 and gives
    // a second, blank line.
    while (from <= src.text.size()) {
        size_t to = src.text.find(U'\n', from);
        if (to == std::u32string::npos) to = src.text.size();
        Paragraph p(src, from, to, prm, fonts);
        breaks(p, good, thai);
        size_t s = 0;
        // Runs at least once, so an empty paragraph still gets its line. In a paragraph with text
        // each round moves s forward, because the break chosen lies after s.
        do {
            size_t e = p.size();
            if (prm.wrap > 0 && p.width(s, e) > prm.wrap) {
                size_t b = fitting(p, s, good, prm.wrap);
                if (b == 0) b = fitting(p, s, thai, prm.wrap);
                if (b == 0) {
                    // Nothing fits: the first break after the start, or the rest.
                    auto it = std::upper_bound(good.begin(), good.end(), s);
                    // A word wider than the wrap width is not split, so its line sticks out of the
                    // box.
                    b = it != good.end() ? *it : p.size();
                }
                e = b;
            }
            TextLine& line = out.lines.emplace_back();
            placeLine(p, s, e, prm, fonts, line);
            line.top = top;
            line.baseline += top;
            top += line.height;
            s = e;
            while (s < p.size() && isSpace(p.at(s).cp)) ++s;
        } while (s < p.size());
        from = to + 1;
    }
    float widest = 0;
    for (auto& l : out.lines) widest = std::max(widest, l.width);
    out.width = prm.wrap > 0 ? prm.wrap : widest;
    out.height = top;
    for (auto& l : out.lines) {
        Align a = style.align == Align::Auto ? (l.rtl ? Align::Right : Align::Left) : style.align;
        // Negative for a line wider than the box. In a box of 300, a line of 200 starts at 100
        // when right-aligned and at 50 when centred; a line of 340 starts at -40 or -20.
        float free = out.width - l.width;
        l.x = a == Align::Left ? 0.f : (a == Align::Right ? free : free * 0.5f);
    }
    return out;
}

// Does the full layout and does not use the cache. With wrapping on, the width returned is the
// wrap width and not that of the widest line.
Vec2 measure(std::string_view utf8, const TextStyle& style) {
    TextLayout l = layout(utf8, style);
    return {l.width, l.height};
}

// Hands out the cached texture itself, so changes a caller makes to its pixels show in later hits.
// Null when the texture cannot be created.
std::shared_ptr<Texture2D> render(std::string_view utf8, const TextStyle& style) {
    TextCache& cache = Runtime::current().service<TextCache>();
    std::string key = cacheKey(utf8, style);
    if (auto hit = cache.find(key)) return hit;

    TextLayout l = layout(utf8, style);
    int w = static_cast<int>(std::ceil(l.width)), h = static_cast<int>(std::ceil(l.height));
    if (w > kMaxTextPixels || h > kMaxTextPixels) {
        log::warning("text: " + std::to_string(w) + "x" + std::to_string(h) + " pixels is beyond " +
                     std::to_string(kMaxTextPixels) + "; cut");
        w = std::min(w, kMaxTextPixels);
        h = std::min(h, kMaxTextPixels);
    }
    // Texture2D::create refuses a side below 1, and empty text has width 0.
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto tex = Texture2D::create(w, h, TextureFormat::RGBA32);
    if (!tex) return nullptr;
    std::vector<Color32> px(static_cast<size_t>(w) * h);  // top row first while drawing
    for (auto& line : l.lines)
        for (auto& run : line.runs) {
            if (!run.face || run.utf8.empty()) continue;
            prepare(run.face, run.script, run.rtl);
            // Drawn in white, so that the run's colour can be multiplied in below without being
            // tinted twice.
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(run.face->font(), run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // argb can be s itself, which is why it is freed separately only when the two differ.
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (!argb) {
                SDL_FreeSurface(s);
                continue;
            }
            int ox = static_cast<int>(std::lround(line.x + run.x));
            // The rendered surface has its baseline at the face's ascent. Subtracting that puts
            // runs of different faces on one baseline: 40 for the line and 30 for the face give
            // 10.
            int oy = static_cast<int>(std::lround(line.baseline - static_cast<float>(run.face->ascent())));
            const Color c = run.color;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int ty = oy + y;
                if (ty < 0 || ty >= h) continue;
                // Rows are stepped by pitch, which can be larger than four bytes times the width.
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(argb->pitch) * y);
                for (int x = 0; x < argb->w; ++x) {
                    int tx = ox + x;
                    if (tx < 0 || tx >= w) continue;
                    uint32_t p = row[x];
                    float sa = static_cast<float>(p >> 24) / 255.f * c.a;
                    // Skipping empty pixels also keeps oa above 0 for the division below.
                    if (sa <= 0) continue;
                    float sr = static_cast<float>((p >> 16) & 255) / 255.f * c.r;
                    float sg = static_cast<float>((p >> 8) & 255) / 255.f * c.g;
                    float sb = static_cast<float>(p & 255) / 255.f * c.b;
                    Color32& d = px[static_cast<size_t>(ty) * w + tx];
                    // Source-over blending with straight alpha, for places where surfaces overlap.
                    // New 0.5 over old 0.5 gives oa 0.75, made of two thirds new colour and one
                    // third old.
                    float da = d.a / 255.f, oa = sa + da * (1 - sa);
                    auto over = [&](float s_, uint8_t d_) {
                        return (s_ * sa + d_ / 255.f * da * (1 - sa)) / oa;
                    };
                    d = Color32(Color(over(sr, d.r), over(sg, d.g), over(sb, d.b), oa));
                }
            }
            SDL_UnlockSurface(argb);
            if (argb != s) SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
        }
    // Texture2D keeps its bottom row first, so row 0 of px moves to row h - 1.
    std::vector<Color32> flipped(px.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&px[static_cast<size_t>(y) * w], w, &flipped[static_cast<size_t>(h - 1 - y) * w]);
    tex->setPixels32(flipped);
    std::string shortName = std::string(utf8.substr(0, 24));
    tex->name = "text:" + shortName;
    cache.put(key, tex);
    return tex;
}

}  // namespace engine::text
