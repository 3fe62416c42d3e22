#include "content/tools/contentgen/generator.h"

#include <algorithm>
#include <filesystem>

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
constexpr int kMaxSide = 4096;

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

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

bool parseColor(const Node& n, Rgba& out) {
    const std::string* s = n.string();
    if (!s || (s->size() != 7 && s->size() != 9) || (*s)[0] != '#') return false;
    Rgba c;
    if (!hexByte(*s, 1, c.r) || !hexByte(*s, 3, c.g) || !hexByte(*s, 5, c.b)) return false;
    if (s->size() == 9 && !hexByte(*s, 7, c.a)) return false;
    out = c;
    return true;
}

Rgba darker(Rgba c) {
    return {static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3), static_cast<uint8_t>(c.b / 3), 255};
}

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

class Generator {
   public:
    explicit Generator(const Options& o) : o_(o) {}

    Result run() {
        for (const std::string& input : o_.inputs) {
            file_ = input;
            files::ReadResult r = files::readText(input);
            if (!r) {
                error("", r.error);
                continue;
            }
            std::string why;
            Node doc = Node::tryParse(r.bytes, why);
            if (!doc.isObject()) {
                error("", why.empty() ? "expected an object" : "invalid JSON at " + why);
                continue;
            }
            each(doc, "pictures", [&](const Node& n, const std::string& p) { picture(n, p); });
            each(doc, "atlases", [&](const Node& n, const std::string& p) { atlas(n, p); });
            each(doc, "sounds", [&](const Node& n, const std::string& p) { sound(n, p); });
            each(doc, "families", [&](const Node& n, const std::string& p) { family(n, p); });
        }
        std::sort(result_.written.begin(), result_.written.end());
        return result_;
    }

   private:
    template <class F>
    void each(const Node& doc, const char* key, F&& fn) {
        Node list = doc[key];
        if (list.isMissing()) return;
        if (!list.isArray()) {
            error(std::string("/") + key, "expected an array");
            return;
        }
        for (size_t i = 0; i < list.count(); ++i)
            fn(list[i], std::string("/") + key + "/" + std::to_string(i));
    }

    void error(const std::string& pointer, const std::string& reason) {
        result_.errors.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
    }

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
        if (std::find(result_.written.begin(), result_.written.end(), file) != result_.written.end()) {
            error(ptr, "'" + path + suffix + "' is generated twice");
            return;
        }
        std::filesystem::path parent = std::filesystem::path(file).parent_path();
        files::createDirectories(parent.string());
        // Unchanged files keep their time stamps, so the build does not redo what depends on them.
        files::ReadResult old = files::readAll(file);
        std::string why;
        if ((!old || old.bytes != bytes) && !files::writeReplace(file, bytes, &why)) {
            error(ptr, "cannot write " + file + ": " + why);
            return;
        }
        result_.written.push_back(file);
    }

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

    bool look(const Node& n, const std::string& ptr, Shape& shape, Rgba& fill, Rgba& outline,
              std::string& label) {
        const std::string* s = n["shape"].string();
        std::string sh = s ? *s : "rect";
        if (sh == "rect")
            shape = Shape::Rect;
        else if (sh == "circle")
            shape = Shape::Circle;
        else if (sh == "triangle")
            shape = Shape::Triangle;
        else {
            error(ptr + "/shape", "expected \"rect\", \"circle\" or \"triangle\"");
            return false;
        }
        fill = {200, 200, 200, 255};
        if (n.has("color") && !parseColor(n["color"], fill)) {
            error(ptr + "/color", "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        outline = darker(fill);
        if (n.has("outline") && !parseColor(n["outline"], outline)) {
            error(ptr + "/outline", "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        const std::string* l = n["label"].string();
        label = l ? *l : "";
        return true;
    }

    void picture(const Node& n, const std::string& ptr) {
        std::string path, label;
        int w = 0, h = 0;
        Shape shape;
        Rgba fill, outline;
        if (!pathOf(n, ptr, path) || !size(n, "size", ptr, w, h) ||
            !look(n, ptr, shape, fill, outline, label))
            return;
        Image img(w, h);
        drawPlaceholder(img, 0, 0, w, h, shape, fill, outline, label);
        write(path, ".png", encodePng(img), ptr);
    }

    void atlas(const Node& n, const std::string& ptr) {
        std::string path;
        int cw = 0, ch = 0;
        if (!pathOf(n, ptr, path) || !size(n, "cell", ptr, cw, ch)) return;
        const std::string* tex = n["texture"].string();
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
        int64_t columns = static_cast<int64_t>(sprites.count());
        if (n.has("columns") && (!n["columns"].getInt64(columns) || columns < 1)) {
            error(ptr + "/columns", "expected a positive integer");
            return;
        }
        int cols = static_cast<int>(std::min<int64_t>(columns, static_cast<int64_t>(sprites.count())));
        int rows =
            static_cast<int>((sprites.count() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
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
            int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
            drawPlaceholder(img, cx * cw, cy * ch, cw, ch, shape, fill, outline, label);
            // Sprite rectangles are in pixels from the bottom-left.
            w.beginInlineObject().key("name").value(*name).key("x").value(cx * cw);
            w.key("y").value(img.height - (cy + 1) * ch).key("w").value(cw).key("h").value(ch).endObject();
        }
        w.endArray().endObject();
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
        double seconds = 0, freq = 440, attack = 0.01, release = 0.05, volume = 0.5;
        if (!n["seconds"].getDouble(seconds) || seconds <= 0 || seconds > 600) {
            error(ptr + "/seconds", "expected a length in seconds, up to 600");
            return;
        }
        for (auto [key, out] : {std::pair<const char*, double*>{"frequency", &freq},
                                {"attack", &attack},
                                {"release", &release},
                                {"volume", &volume}})
            if (n.has(key) && (!n[key].getDouble(*out) || *out < 0)) {
                error(ptr + "/" + key, "expected a number, 0 or more");
                return;
            }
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
            if (overrides.isMissing())
                w.beginArray().endArray();
            else
                copyNode(w, overrides);
            w.endObject().endArray().endObject();
            write(path, ".template.json", w.take() + "\n", vp);
        }
    }

    const Options& o_;
    Result result_;
    std::string file_;
};

}  // namespace

Result generate(const Options& options) { return Generator(options).run(); }

}  // namespace contentgen
