/*
 * Turns JSON descriptions into placeholder assets: pictures, atlases, sounds, template variants,
 * animations and controllers. run() reads each input and hands the entries of its sections, one by
 * one, to the method for that kind, together with a JSON pointer that names the entry in messages.
 * These methods check the fields, build the output in memory and pass it to write(), which refuses
 * a second file of the same name and leaves unchanged files alone. Problems are gathered in the
 * result and do not stop the run, so one call reports on all inputs.
 */
#include "content/tools/contentgen/generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "content/tools/contentgen/icons.h"
#include "content/tools/contentgen/placeholder_media.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"

namespace contentgen {
namespace {

using engine::json::Node;
using engine::json::Writer;
namespace files = engine::files;

constexpr int kSampleRate = 22050;
// Bounds picture sides, atlas sides and checker cells. The error texts spell the number out, so
// they have to change with it.
constexpr int kMaxSide = 4096;

// FNV-1a over the bytes of the string. It depends on nothing but the text, so it is the same on
// each run, which std::hash does not promise. The loop reads unsigned char, so bytes above 127 are
// not sign-extended.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Reads two hex digits at position at, in either case: "c8" gives 12 * 16 + 8 = 200. The caller
// must make sure that both characters exist; parseColor() does so by testing the length first. out
// is left alone on failure.
bool hexByte(const std::string& s, size_t at, uint8_t& out) {
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int hi = nib(s[at]), lo = nib(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

// Accepts "#RRGGBB" or "#RRGGBBAA". The colour is built in a local and handed over only when all
// digits are good, so a caller's default survives a failure. The short form keeps the alpha that a
// new Rgba has.
bool parseColor(const Node& n, Rgba& out) {
    const std::string* s = n.string();
    if (!s || (s->size() != 7 && s->size() != 9) || (*s)[0] != '#') return false;
    Rgba c;
    if (!hexByte(*s, 1, c.r) || !hexByte(*s, 3, c.g) || !hexByte(*s, 5, c.b)) return false;
    if (s->size() == 9 && !hexByte(*s, 7, c.a)) return false;
    out = c;
    return true;
}

// A third of each channel, rounded down, so 200 becomes 66. The alpha is always 255, even for a
// see-through fill.
Rgba darker(Rgba c) {
    return {static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3), static_cast<uint8_t>(c.b / 3), 255};
}

// Writes a parsed value out again, going down into objects and arrays and keeping their order.
// What fits none of the kinds below is written as null.
void copyNode(Writer& w, const Node& n) {
    if (n.isObject()) {
        w.beginObject();
        for (size_t i = 0; i < n.count(); ++i) {
            w.key(n.keyAt(i));
            copyNode(w, n.valueAt(i));
        }
        w.endObject();
    } else if (n.isArray()) {
        w.beginArray();
        for (size_t i = 0; i < n.count(); ++i) copyNode(w, n[i]);
        w.endArray();
    } else if (const std::string* s = n.string()) {
        w.value(*s);
    } else if (n.isBool()) {
        // The kinds are tried in turn, and whole numbers come before numbers in general: they pass
        // through int64_t and do not take the way through asFloat().
        w.value(n.asBool());
    } else if (n.isInteger()) {
        int64_t v = 0;
        n.getInt64(v);
        w.value(v);
    } else if (n.isNumber()) {
        w.value(n.asFloat());
    } else {
        w.null();
    }
}

// A list as given, or an empty one when missing.
void copyList(Writer& w, const Node& n) {
    if (n.isMissing())
        w.beginArray().endArray();
    else
        copyNode(w, n);
}

// Holds the state of a single run. The options are kept by reference, so they must outlive the
// object.
class Generator {
   public:
    explicit Generator(const Options& o) : o_(o) {}

    Result run() {
        for (const std::string& input : o_.inputs) {
            // Set before anything can fail, because error() puts this name in front of each
            // message.
            file_ = input;
            files::ReadResult r = files::readText(input);
            if (!r) {
                error("", r.error);
                continue;
            }
            std::string why;
            Node doc = Node::tryParse(r.bytes, why);
            if (!doc.isObject()) {
                // An empty reason means that the text was parsed but its top level is not an
                // object; otherwise the reason tells where parsing stopped.
                error("", why.empty() ? "expected an object" : "invalid JSON at " + why);
                continue;
            }
            each(doc, "pictures", [&](const Node& n, const std::string& p) { picture(n, p); });
            each(doc, "atlases", [&](const Node& n, const std::string& p) { atlas(n, p); });
            each(doc, "sounds", [&](const Node& n, const std::string& p) { sound(n, p); });
            each(doc, "families", [&](const Node& n, const std::string& p) { family(n, p); });
            each(doc, "skeletons", [&](const Node& n, const std::string& p) { skeleton(n, p); });
            each(doc, "controllers", [&](const Node& n, const std::string& p) { controller(n, p); });
        }
        // Sorted so that the list does not depend on the order of inputs or sections. The errors
        // stay in the order in which they were found.
        std::sort(result_.written.begin(), result_.written.end());
        return result_;
    }

   private:
    template <class F>
    void each(const Node& doc, const char* key, F&& fn) {
        // A missing section is fine and yields nothing, but one of the wrong type is an error. The
        // third entry of "sounds" is passed on with the pointer "/sounds/2".
        Node list = doc[key];
        if (list.isMissing()) return;
        if (!list.isArray()) {
            error(std::string("/") + key, "expected an array");
            return;
        }
        for (size_t i = 0; i < list.count(); ++i)
            fn(list[i], std::string("/") + key + "/" + std::to_string(i));
    }

    // A message reads like "cars.json: /pictures/0/size: expected ...". An empty pointer stands
    // for the whole document and is shown as "/".
    void error(const std::string& pointer, const std::string& reason) {
        result_.errors.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
    }

    // safeJoin() serves only as a test here and its result is dropped. write() puts the path
    // behind the output directory by plain concatenation, so a path has to pass this test before
    // it gets there.
    bool pathOf(const Node& n, const std::string& ptr, std::string& path) {
        const std::string* p = n["path"].string();
        if (!p || !files::safeJoin("", *p)) {
            error(ptr + "/path", "expected a safe resource path");
            return false;
        }
        path = *p;
        return true;
    }

    void write(const std::string& path, const std::string& suffix, const std::string& bytes,
               const std::string& ptr) {
        std::string file = o_.outDir + "/" + path + suffix;
        // The list covers all inputs of the run, so entries in two different files collide as
        // well. The suffix is part of the compared name: a picture and a sound may both use the
        // path "ui/click", as one ends in .png and the other in .wav.
        if (std::find(result_.written.begin(), result_.written.end(), file) != result_.written.end()) {
            error(ptr, "'" + path + suffix + "' is generated twice");
            return;
        }
        std::filesystem::path parent = std::filesystem::path(file).parent_path();
        files::createDirectories(parent.string());
        // Unchanged files keep their time stamps, so the build does not redo what depends on them.
        files::ReadResult old = files::readAll(file);
        std::string why;
        // A file that is missing or cannot be read counts as changed and is written.
        if ((!old || old.bytes != bytes) && !files::writeReplace(file, bytes, &why)) {
            error(ptr, "cannot write " + file + ": " + why);
            return;
        }
        // Unchanged files are listed too, so the result names each output of the run and not only
        // those written anew.
        result_.written.push_back(file);
    }

    // Serves both "size" of a picture and "cell" of an atlas. The limits are tested on the 64-bit
    // values, before the casts to int could cut anything off; w and h are set only on success.
    bool size(const Node& n, const char* key, const std::string& ptr, int& w, int& h) {
        Node s = n[key];
        int64_t a = 0, b = 0;
        if (!s.isArray() || s.count() != 2 || !s[0].getInt64(a) || !s[1].getInt64(b) || a < 1 || b < 1 ||
            a > kMaxSide || b > kMaxSide) {
            error(ptr + "/" + key, "expected [width, height] in pixels, 1-4096");
            return false;
        }
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    }

    // Reads the fields shared by pictures and sprites. A missing colour takes its default, while
    // one that is present but malformed is an error, which is why has() is asked before
    // parseColor().
    bool look(const Node& n, const std::string& ptr, Shape& shape, Rgba& fill, Rgba& outline,
              std::string& label) {
        const std::string* s = n["shape"].string();
        static const std::pair<const char*, Shape> kShapes[] = {{"rect", Shape::Rect},
                                                                {"circle", Shape::Circle},
                                                                {"triangle", Shape::Triangle},
                                                                {"triangle_left", Shape::TriangleLeft},
                                                                {"triangle_right", Shape::TriangleRight},
                                                                {"rounded", Shape::Rounded},
                                                                {"frame", Shape::Frame}};
        std::string sh = s ? *s : "rect";
        auto it =
            std::find_if(std::begin(kShapes), std::end(kShapes), [&](auto& k) { return sh == k.first; });
        if (it == std::end(kShapes)) {
            error(ptr + "/shape",
                  "expected \"rect\", \"circle\", \"triangle\", \"triangle_left\", \"triangle_right\", "
                  "\"rounded\" or \"frame\"");
            return false;
        }
        shape = it->second;
        fill = {200, 200, 200, 255};
        if (n.has("color") && !parseColor(n["color"], fill)) {
            error(ptr + "/color", "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        // Worked out after the fill has been read, so the default outline follows the entry's own
        // colour: the default grey of 200 gets an outline of 66.
        outline = darker(fill);
        if (n.has("outline") && !parseColor(n["outline"], outline)) {
            error(ptr + "/outline", "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        const std::string* l = n["label"].string();
        label = l ? *l : "";
        return true;
    }

    // True when the key is absent, with out still holding the caller's default. False means that
    // the error has been reported.
    bool color(const Node& n, const char* key, const std::string& ptr, Rgba& out) {
        if (!n.has(key)) return true;
        if (parseColor(n[key], out)) return true;
        error(ptr + "/" + key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }

    // A picture drawn as what it stands for ("icon"); false when the entry has none. An unknown kind is an
    // error (and counts as drawn, so nothing else is).
    bool icon(const Node& n, const std::string& ptr, Image& img, int x, int y, int w, int h, Rgba fill,
              Rgba outline) {
        const std::string* kind = n["icon"].string();
        if (!kind) {
            if (n.has("icon")) error(ptr + "/icon", "expected the name of an icon");
            // A value that is not a string has just been reported and counts as drawn; only an
            // entry without the key lets the caller go on to a placeholder.
            return n.has("icon");
        }
        if (drawIcon(img, x, y, w, h, *kind, fill, outline)) return true;
        std::string known;
        for (std::string_view k : iconKinds()) known += (known.empty() ? "" : ", ") + std::string(k);
        error(ptr + "/icon", "unknown icon \"" + *kind + "\"; known: " + known);
        return true;
    }

    // "checker", "gradient" and "dot" fill the whole picture; other shapes are placeholders.
    bool pattern(const Node& n, const std::string& ptr, Image& img) {
        const std::string* s = n["shape"].string();
        std::string sh = s ? *s : "";
        if (sh != "checker" && sh != "gradient" && sh != "dot") return false;
        Rgba a{255, 255, 255, 255}, b{90, 140, 76, 255};
        if (!color(n, "color", ptr, a) || !color(n, "color2", ptr, b)) return true;
        if (sh == "checker") {
            int64_t cell = 8;
            if (n.has("cell") && (!n["cell"].getInt64(cell) || cell < 1 || cell > kMaxSide)) {
                error(ptr + "/cell", "expected a cell size in pixels, 1-4096");
                return true;
            }
            drawChecker(img, static_cast<int>(cell), a, b);
        } else if (sh == "gradient") {
            drawGradient(img, a, b);
        } else {
            drawSoftDot(img, a);
        }
        return true;
    }

    // The texture settings beside a picture: <path>.texture.json with "wrap" and "filter".
    bool sidecar(const Node& n, const std::string& ptr, const std::string& path) {
        const std::pair<const char*, std::array<const char*, 2>> keys[] = {{"wrap", {"repeat", "clamp"}},
                                                                           {"filter", {"point", "bilinear"}}};
        Writer w(0);
        w.beginObject();
        bool any = false;
        // Each key allows exactly two values. A key that is absent is left out of the file, and
        // with neither present no file is written at all.
        for (auto& [key, values] : keys) {
            if (!n.has(key)) continue;
            const std::string* v = n[key].string();
            if (!v || (*v != values[0] && *v != values[1])) {
                error(ptr + "/" + key,
                      std::string("expected \"") + values[0] + "\" or \"" + values[1] + "\"");
                return false;
            }
            w.key(key).value(*v);
            any = true;
        }
        w.endObject();
        if (any) write(path, ".texture.json", w.take() + "\n", ptr);
        return true;
    }

    void picture(const Node& n, const std::string& ptr) {
        std::string path, label;
        int w = 0, h = 0;
        if (!pathOf(n, ptr, path) || !size(n, "size", ptr, w, h)) return;
        Image img(w, h);
        // pattern() and icon() return true after an error too, so the count taken here is what
        // shows whether drawing went well.
        size_t errors = result_.errors.size();
        if (!pattern(n, ptr, img)) {
            Shape shape;
            Rgba fill, outline;
            if (!look(n, ptr, shape, fill, outline, label)) return;
            if (!icon(n, ptr, img, 0, 0, w, h, fill, outline))
                drawPlaceholder(img, 0, 0, w, h, shape, fill, outline, label);
        }
        // The order matters: sidecar() may write a file, so it runs only when drawing added no
        // error. If it fails, the picture is not written.
        if (result_.errors.size() != errors || !sidecar(n, ptr, path)) return;
        write(path, ".png", encodePng(img), ptr);
    }

    void atlas(const Node& n, const std::string& ptr) {
        std::string path;
        int cw = 0, ch = 0;
        if (!pathOf(n, ptr, path) || !size(n, "cell", ptr, cw, ch)) return;
        const std::string* tex = n["texture"].string();
        // The image goes to the atlas's own path unless "texture" names another one. It becomes a
        // file name as well, so it gets the same test as the path.
        std::string texture = tex ? *tex : path;
        if (!files::safeJoin("", texture)) {
            error(ptr + "/texture", "expected a safe resource path");
            return;
        }
        Node sprites = n["sprites"];
        if (!sprites.isArray() || sprites.count() == 0) {
            error(ptr + "/sprites", "expected a list of sprites");
            return;
        }
        // Without "columns" all sprites stand in one row. A larger number than there are sprites
        // is cut down to their count, so three sprites with 8 columns make an image three cells
        // wide.
        int64_t columns = static_cast<int64_t>(sprites.count());
        if (n.has("columns") && (!n["columns"].getInt64(columns) || columns < 1)) {
            error(ptr + "/columns", "expected a positive integer");
            return;
        }
        int cols = static_cast<int>(std::min<int64_t>(columns, static_cast<int64_t>(sprites.count())));
        // Division rounded up: 7 sprites in 3 columns give (7 + 3 - 1) / 3 = 3 rows, the last of
        // them partly empty.
        int rows =
            static_cast<int>((sprites.count() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
        // Multiplied in 64 bits, so a long list of large cells cannot overflow before it is
        // compared with the limit.
        if (static_cast<int64_t>(cols) * cw > kMaxSide || static_cast<int64_t>(rows) * ch > kMaxSide) {
            error(ptr, "the atlas is larger than 4096 pixels");
            return;
        }
        Image img(cols * cw, rows * ch);
        Writer w(2);
        w.beginObject().key("texture").value(texture).key("sprites").beginArray();
        for (size_t i = 0; i < sprites.count(); ++i) {
            std::string sp = ptr + "/sprites/" + std::to_string(i), label;
            const std::string* name = sprites[i]["name"].string();
            if (!name || name->empty()) {
                error(sp + "/name", "a sprite needs a name");
                return;
            }
            Shape shape;
            Rgba fill, outline;
            if (!look(sprites[i], sp, shape, fill, outline, label)) return;
            // Cells fill row by row from the top: with 3 columns, sprite 4 lands in column 1 of
            // row 1.
            int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
            if (!icon(sprites[i], sp, img, cx * cw, cy * ch, cw, ch, fill, outline))
                drawPlaceholder(img, cx * cw, cy * ch, cw, ch, shape, fill, outline, label);
            // Sprite rectangles are in pixels from the bottom-left.
            w.beginInlineObject().key("name").value(*name).key("x").value(cx * cw);
            // Drawing counts rows from the top, so y is turned over here. In an image 96 high with
            // cells of 32, row 0 gets y = 96 - 32 = 64 and row 2 gets y = 0.
            w.key("y").value(img.height - (cy + 1) * ch).key("w").value(cw).key("h").value(ch);
            if (Node border = sprites[i]["border"]; !border.isMissing()) {
                int64_t b[4] = {};
                bool ok = border.isArray() && border.count() == 4;
                // The loop ends at the first value that is not a whole number of 0 or more, and is
                // not entered at all unless there are exactly four.
                for (size_t k = 0; ok && k < 4; ++k) ok = border[k].getInt64(b[k]) && b[k] >= 0;
                if (!ok) {
                    error(sp + "/border", "expected [left, bottom, right, top] in pixels");
                    return;
                }
                w.key("border").beginArray();
                for (int64_t v : b) w.value(v);
                w.endArray();
            }
            w.endObject();
        }
        w.endArray().endObject();
        // Both files are written after the loop, so a sprite that makes it return early leaves
        // neither an image nor an index behind.
        write(texture, ".png", encodePng(img), ptr);
        write(path, ".atlas.json", w.take() + "\n", ptr);
    }

    void sound(const Node& n, const std::string& ptr) {
        std::string path;
        if (!pathOf(n, ptr, path)) return;
        const std::string* wave = n["wave"].string();
        std::string kind = wave ? *wave : "tone";
        if (kind != "tone" && kind != "noise") {
            error(ptr + "/wave", "expected \"tone\" or \"noise\"");
            return;
        }
        // These are the defaults for keys left out. The length has none: its 0 is a mere starting
        // value, and a missing "seconds" is an error.
        double seconds = 0, freq = 440, attack = 0.01, release = 0.05, volume = 0.5;
        if (!n["seconds"].getDouble(seconds) || seconds <= 0 || seconds > 600) {
            error(ptr + "/seconds", "expected a length in seconds, up to 600");
            return;
        }
        // Pairs each key with the local it fills, so the four share one check. The loop changes
        // freq, attack, release and volume through the pointers.
        for (auto [key, out] : {std::pair<const char*, double*>{"frequency", &freq},
                                {"attack", &attack},
                                {"release", &release},
                                {"volume", &volume}})
            if (n.has(key) && (!n[key].getDouble(*out) || *out < 0)) {
                error(ptr + "/" + key, "expected a number, 0 or more");
                return;
            }
        // The number made from the path is the same on each run, so a rebuild calls synthesize()
        // with the same arguments. The rate used here must be the one given to encodeWav(), or the
        // sound would play at another speed and pitch.
        auto samples = synthesize(kind == "tone" ? Wave::Tone : Wave::Noise, freq, seconds, attack, release,
                                  volume, hashOf(path), kSampleRate);
        write(path, ".wav", encodeWav(samples, kSampleRate), ptr);
    }

    void family(const Node& n, const std::string& ptr) {
        const std::string* base = n["base"].string();
        if (!base || !files::safeJoin("", *base)) {
            error(ptr + "/base", "expected the resource path of the base template");
            return;
        }
        // The base has to exist in at least one of the resource roots. This is checked once,
        // before any variant is written.
        bool found = false;
        for (auto& root : o_.resourceRoots)
            found = found || files::exists(root + "/" + *base + ".template.json");
        if (!found) {
            error(ptr + "/base", "base template '" + *base + "' not found");
            return;
        }
        Node variants = n["variants"];
        if (!variants.isArray()) {
            error(ptr + "/variants", "expected a list of variants");
            return;
        }
        for (size_t i = 0; i < variants.count(); ++i) {
            Node v = variants[i];
            std::string vp = ptr + "/variants/" + std::to_string(i), path;
            // A bad variant is skipped and the rest go on, because each has a file of its own.
            // Sprites of an atlas share one file, so there the first bad one ends the entry.
            if (!pathOf(v, vp, path)) continue;
            Node overrides = v["overrides"];
            if (!overrides.isMissing() && !overrides.isArray()) {
                error(vp + "/overrides", "expected a list of overrides");
                continue;
            }
            // A template whose one root is an instance of the base: the loader expands it.
            Writer w(2);
            w.beginObject().key("format").value(1).key("objects").beginArray().beginObject();
            w.key("template").value(*base);
            if (const std::string* name = v["name"].string()) w.key("name").value(*name);
            w.key("overrides");
            // Overrides are copied as they stand, without a look at what they change; a variant
            // without any gets an empty list.
            copyList(w, overrides);
            w.endObject().endArray().endObject();
            write(path, ".template.json", w.take() + "\n", vp);
        }
    }

    // An absent key leaves the caller's default in out. Infinities and NaN are turned down, as
    // they have no form in JSON.
    bool number(const Node& n, const char* key, const std::string& ptr, double& out) {
        if (!n.has(key)) return true;
        if (n[key].getDouble(out) && std::isfinite(out)) return true;
        error(ptr + "/" + key, "expected a number");
        return false;
    }

    // A named entry with a duration: {"name": "idle", "duration": 1}.
    bool clip(const Node& n, const std::string& ptr, std::string& name, double& duration) {
        const std::string* s = n["name"].string();
        if (!s || s->empty()) {
            error(ptr + "/name", "expected a name");
            return false;
        }
        name = *s;
        // Written as !(duration > 0) so that NaN fails too; a test for duration <= 0 would let it
        // through.
        if (!n["duration"].getDouble(duration) || !(duration > 0) || duration > 600) {
            error(ptr + "/duration", "expected a length in seconds, above 0 and up to 600");
            return false;
        }
        return true;
    }

    // One key: {"t": t, channel: value, ...}.
    static void key(Writer& w, double t, std::initializer_list<std::pair<const char*, double>> channels) {
        w.beginInlineObject().key("t").value(t);
        for (auto& [name, v] : channels) w.key(name).value(v);
        w.endObject();
    }

    // Skeleton data: every animation bobs the attachment up and back and pulses its scale.
    void skeleton(const Node& n, const std::string& ptr) {
        std::string path;
        if (!pathOf(n, ptr, path)) return;
        const std::string* target = n["attachment"].string();
        if (!target) {
            error(ptr + "/attachment", "expected the path of the part to move");
            return;
        }
        // The pose at rest, which the animation leaves and returns to. The defaults are height 0
        // and scale 1.
        double baseY = 0, baseScale = 1;
        if (!number(n, "baseY", ptr, baseY) || !number(n, "baseScale", ptr, baseScale)) return;
        Node list = n["animations"];
        if (!list.isArray() || list.count() == 0) {
            error(ptr + "/animations", "expected a list of {\"name\", \"duration\"}");
            return;
        }
        Writer w(2);
        w.beginObject().key("animations").beginObject();
        std::string first;
        for (size_t i = 0; i < list.count(); ++i) {
            std::string name;
            double d = 0;
            // A bad animation ends the whole entry. The text built so far is dropped, as nothing
            // has been written yet.
            if (!clip(list[i], ptr + "/animations/" + std::to_string(i), name, d)) return;
            if (first.empty()) first = name;
            w.key(name).beginObject().key("duration").value(d).key("timelines").beginArray();
            w.beginObject().key("target").value(*target).key("keys").beginArray();
            // The first and last keys are equal, so a loop has no jump. With a duration of 1,
            // baseY 2 and baseScale 1, y goes 2, 2.1, 2 at the times 0, 0.5 and 1, and the scale
            // goes 1, 1.1, 1.
            key(w, 0, {{"y", baseY}, {"sx", baseScale}, {"sy", baseScale}});
            key(w, d / 2, {{"y", baseY + 0.1}, {"sx", baseScale * 1.1}, {"sy", baseScale * 1.1}});
            key(w, d, {{"y", baseY}, {"sx", baseScale}, {"sy", baseScale}});
            w.endArray().endObject().endArray().endObject();
        }
        w.endObject();
        const std::string* start = n["start"].string();
        // Without "start" the first animation in the list is the one to begin with.
        w.key("start").value(start ? *start : first).key("startLoop").value(true).endObject();
        write(path, ".anim.json", w.take() + "\n", ptr);
    }

    // Animator controllers: states with a shake (x wobble), wiggle (z rotation), fade (alpha to 0) or no
    // effect on the target; parameters and transitions are copied as given.
    void controller(const Node& n, const std::string& ptr) {
        std::string path;
        if (!pathOf(n, ptr, path)) return;
        const std::string* tp = n["target"].string();
        std::string target = tp ? *tp : "";
        double baseX = 0;
        if (!number(n, "baseX", ptr, baseX)) return;
        Node states = n["states"];
        if (!states.isArray() || states.count() == 0) {
            error(ptr + "/states", "expected a list of {\"name\", \"duration\", \"effect\"}");
            return;
        }
        // Both lists are optional, but a wrong type is caught here, before building begins;
        // copyList() would copy any value as it stands.
        for (const char* k : {"parameters", "transitions"})
            if (n.has(k) && !n[k].isArray()) {
                error(ptr + "/" + k, "expected a list");
                return;
            }
        Writer w(2);
        w.beginObject().key("parameters");
        copyList(w, n["parameters"]);
        w.key("states").beginArray();
        std::string first;
        for (size_t i = 0; i < states.count(); ++i) {
            Node st = states[i];
            std::string sp = ptr + "/states/" + std::to_string(i), name;
            double d = 0;
            if (!clip(st, sp, name, d)) return;
            if (first.empty()) first = name;
            const std::string* e = st["effect"].string();
            std::string effect = e ? *e : "none";
            if (effect != "none" && effect != "shake" && effect != "wiggle" && effect != "fade") {
                error(sp + "/effect", "expected \"none\", \"shake\", \"wiggle\" or \"fade\"");
                return;
            }
            // States loop unless the entry says otherwise.
            bool loop = !st.has("loop") || st["loop"].asBool();
            w.beginObject().key("name").value(name).key("duration").value(d).key("loop").value(loop);
            // A state without an effect gets no "timelines" key, only its name, duration and loop
            // flag.
            if (effect != "none") {
                w.key("timelines")
                    .beginArray()
                    .beginObject()
                    .key("target")
                    .value(target)
                    .key("keys")
                    .beginArray();
                if (effect == "shake") {
                    // Out to one side at a quarter of the time, to the other at three quarters,
                    // and back: with a duration of 1 and baseX 2, x goes 2, 2.1, 1.9, 2. It ends
                    // where it began, so a loop runs on smoothly.
                    key(w, 0, {{"x", baseX}});
                    key(w, d / 4, {{"x", baseX + 0.1}});
                    key(w, d * 3 / 4, {{"x", baseX - 0.1}});
                    key(w, d, {{"x", baseX}});
                } else if (effect == "wiggle") {
                    key(w, 0, {{"rot", 0}});
                    key(w, d / 4, {{"rot", 10}});
                    key(w, d * 3 / 4, {{"rot", -10}});
                    key(w, d, {{"rot", 0}});
                } else {
                    // Unlike the other two effects, this one does not return to its start: the
                    // target ends at alpha 0.
                    key(w, 0, {{"alpha", 1}});
                    key(w, d, {{"alpha", 0}});
                }
                // Closes the keys, the one timeline and the list of timelines, in that order, to
                // match the calls that opened them.
                w.endArray().endObject().endArray();
            }
            w.endObject();
        }
        w.endArray();
        const std::string* def = n["defaultState"].string();
        // Without "defaultState" the first state in the list is taken.
        w.key("defaultState").value(def ? *def : first).key("transitions");
        copyList(w, n["transitions"]);
        w.endObject();
        write(path, ".controller.json", w.take() + "\n", ptr);
    }

    const Options& o_;
    Result result_;
    std::string file_;
};

}  // namespace

// The generator lives only for this expression, and run() returns the result by value, so nothing
// refers to it afterwards.
Result generate(const Options& options) { return Generator(options).run(); }

}  // namespace contentgen
