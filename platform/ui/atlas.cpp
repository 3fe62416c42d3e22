/*
 * Turns .atlas.json text into an Atlas asset. Atlas::load makes sure the loader is registered and
 * asks the resource store for the path; the registered loader hands the file's text to parse,
 * which reads the records, fetches the texture through loadTexture and checks each sprite against
 * it. A finished Atlas offers only read access to its texture and sprites.
 */
#include "platform/ui/atlas.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/resources.h"
#include "platform/render/texture.h"

namespace engine::ui {

Atlas::Atlas(std::string path, std::shared_ptr<Texture2D> texture, std::vector<AtlasSprite> sprites)
    : Asset(std::move(path), kType), texture_(std::move(texture)), sprites_(std::move(sprites)) {}

const AtlasSprite* Atlas::find(std::string_view name) const {
    // The first of several sprites with the same name wins; the pointer refers into sprites_ and
    // lasts no longer than the atlas.
    for (const AtlasSprite& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> Atlas::spriteNames() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const AtlasSprite& s : sprites_) out.push_back(s.name);
    return out;
}

std::shared_ptr<Atlas> Atlas::parse(const std::string& path, std::string_view text,
                                    const TextureLoader& load) {
    std::string error;
    json::Node root = json::Node::tryParse(text, error);
    if (root.isMissing() || !root.isObject()) {
        log::error("atlas '" + path + "': not an atlas file" + (error.empty() ? "" : " (" + error + ")"));
        return nullptr;
    }
    AtlasFile file;
    ReadContext ctx;
    ctx.file = path;
    readRecord(fieldListOf<AtlasFile>(), root, &file, ctx);
    // A missing texture does not fail the parse: the atlas keeps its sprites, unclipped since
    // there is no size to clip to.
    std::shared_ptr<Texture2D> texture = load && !file.texture.empty() ? load(file.texture) : nullptr;
    if (!texture)
        log::error("atlas '" + path + "': texture '" + file.texture + "' missing; nothing is drawn");
    std::vector<AtlasSprite> kept;
    for (AtlasSprite s : file.sprites) {
        if (s.name.empty() || s.w < 0 || s.h < 0) {
            log::warning("atlas '" + path + "': sprite '" + s.name + "' dropped (no name or negative size)");
            continue;
        }
        if (texture) {
            float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
            // Both edges are clamped, then the size is taken from them. On a texture 64 wide, x 50
            // with w 20 spans 50 to 64, so w becomes 14; a sprite wholly outside is kept with zero
            // width or height.
            float x0 = std::clamp(s.x, 0.f, tw), y0 = std::clamp(s.y, 0.f, th);
            float x1 = std::clamp(s.x + s.w, 0.f, tw), y1 = std::clamp(s.y + s.h, 0.f, th);
            if (x0 != s.x || y0 != s.y || x1 != s.x + s.w || y1 != s.y + s.h)
                log::warning("atlas '" + path + "': sprite '" + s.name + "' clipped to the texture");
            s.x = x0, s.y = y0, s.w = x1 - x0, s.h = y1 - y0;
        }
        kept.push_back(std::move(s));
    }
    return std::make_shared<Atlas>(path, std::move(texture), std::move(kept));
}

std::shared_ptr<Texture2D> Atlas::loadTexture(const std::string& resourcePath) {
    for (const std::string& root : ResourceStore::currentRoots()) {
        auto file = files::safeJoin(root, resourcePath + ".png");
        if (!file || !files::exists(*file)) continue;
        files::ReadResult r = files::readAll(*file);
        // A file that exists but cannot be read ends the search; later roots are not tried.
        if (!r) break;
        auto t = Texture2D::decode(r.bytes.data(), r.bytes.size(), resourcePath);
        if (t) t->name = resourcePath;
        return t;
    }
    log::error("atlas texture '" + resourcePath + "' not found");
    return nullptr;
}

void Atlas::registerLoader() {
    static bool done = false;
    if (done) return;
    done = true;
    ResourceStore::registerLoader(
        ".atlas.json", AssetType::Atlas,
        [](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
            return parse(path, bytes, &Atlas::loadTexture);
        });
}

AssetRef<Atlas> Atlas::load(std::string_view name) {
    registerLoader();
    std::string path(name);
    // rfind from position 0 tests only the prefix, so "common" becomes "Atlases/common" and a full
    // path stays as it is.
    if (path.rfind("Atlases/", 0) != 0) path = "Atlases/" + path;
    return ResourceStore::current().load<Atlas>(path);
}

}  // namespace engine::ui
