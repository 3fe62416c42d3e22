/*
 * Builds texture and material assets from file contents and looks up textures, sprites and
 * materials by path in the running engine's store. A picture is decoded first, then its sidecar
 * sets wrap, filter and named sprites; a material overwrites its defaults field by field and
 * fetches its main texture through the same store. Faults in the input are logged and cost as
 * little as they can: a bad sprite entry is skipped, an undecodable picture becomes magenta.
 */
#include "platform/render/render_assets.h"

#include <fstream>
#include <iterator>

#include "platform/base/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/resources.h"

namespace engine {

TextureAsset::TextureAsset(std::string path, std::shared_ptr<Texture2D> texture)
    : Asset(std::move(path), kType), texture_(std::move(texture)) {
    // Made once here, so each request for the whole texture shares one sprite object.
    whole_ = Sprite::whole(texture_);
    // The parameter was moved into the base class and may be empty by now, hence the call to the
    // member function.
    whole_->name = this->path();
}

std::shared_ptr<Sprite> TextureAsset::sprite(std::string_view name) const {
    if (name.empty()) return whole_;
    auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second : nullptr;
}

namespace render_assets {
namespace {

// The sidecar sits next to the picture under the first resource root that has it.
std::string readSidecar(const std::string& path) {
    // A path the store refuses reads like a missing sidecar, before any file is opened.
    if (!ResourceStore::isSafePath(path)) return {};
    for (const std::string& root : ResourceStore::currentRoots()) {
        std::ifstream in(root + "/" + path + ".texture.json", std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return {};
}

void applySidecar(TextureAsset& asset, std::string_view text) {
    const std::string where = asset.path() + ".texture.json";
    std::string error;
    json::Node root = json::Node::tryParse(text, error);
    // Valid JSON of another kind, such as a list, leaves error empty, so the object test is needed
    // as well. The texture keeps its defaults in either case.
    if (!error.empty() || !root.isObject()) {
        log::error("texture: " + where + " is not a JSON object (" + error + "); ignored");
        return;
    }
    Texture2D& t = *asset.texture();
    // The comparison is exact: "Repeat" with a capital is reported and leaves the wrap mode as it
    // was.
    if (const std::string* wrap = root["wrap"].string()) {
        if (*wrap == "repeat" || *wrap == "clamp")
            t.wrapMode = *wrap == "repeat" ? WrapMode::Repeat : WrapMode::Clamp;
        else
            log::warning("texture: " + where + ": unknown wrap '" + *wrap + "'");
    }
    if (const std::string* filter = root["filter"].string()) {
        if (*filter == "point" || *filter == "bilinear")
            t.filterMode = *filter == "point" ? FilterMode::Point : FilterMode::Bilinear;
        else
            log::warning("texture: " + where + ": unknown filter '" + *filter + "'");
    }
    json::Node sprites = root["sprites"];
    // The object test sits in the loop condition, so a sidecar without "sprites" simply runs no
    // rounds.
    for (size_t i = 0; sprites.isObject() && i < sprites.count(); ++i) {
        std::string name(sprites.keyAt(i));
        json::Node v = sprites[name];
        // The last two slots are the pivot and start at the centre: [0, 0, 16, 16] keeps 0.5, 0.5,
        // while six numbers replace them.
        double n[6] = {0, 0, 0, 0, 0.5, 0.5};
        bool ok = v.isArray() && (v.count() == 4 || v.count() == 6);
        // Stops at the first element that is not a number; one bad element rejects the whole
        // sprite.
        for (size_t k = 0; ok && k < v.count(); ++k) ok = v[k].getDouble(n[k]);
        if (!ok) {
            log::warning("texture: " + where + ": sprite '" + name +
                         "' is not [x, y, w, h, px, py]; skipped");
            continue;
        }
        auto s = Sprite::create(asset.texture(), {float(n[0]), float(n[1]), float(n[2]), float(n[3])},
                                {float(n[4]), float(n[5])});
        // The same "path#name" form that sprite() takes apart below.
        s->name = asset.path() + "#" + name;
        asset.addSprite(name, std::move(s));
    }
}

}  // namespace

std::shared_ptr<TextureAsset> textureFromBytes(const std::string& path, const std::string& bytes,
                                               std::string_view sidecar) {
    auto t = Texture2D::decode(bytes.data(), bytes.size(), path);
    if (!t) t = Texture2D::missing();  // decode logged the path
    t->name = path;
    auto asset = std::make_shared<TextureAsset>(path, t);
    // Applied last, because its sprites are cut from the texture the asset already holds.
    if (!sidecar.empty()) applySidecar(*asset, sidecar);
    return asset;
}

std::shared_ptr<MaterialAsset> materialFromJson(const std::string& path, std::string_view text) {
    std::string error;
    json::Node root = json::Node::tryParse(text, error);
    if (!error.empty() || !root.isObject()) {
        log::error("material: " + path + " is not a JSON object (" + error + ")");
        return nullptr;
    }
    const std::string* shaderName = root["shader"].string();
    const Shader* shader = shaderName ? Shader::find(*shaderName) : nullptr;
    // The null shader is passed on to the Material constructor as it is; loading goes on after the
    // warning.
    if (!shader)
        log::warning("material: " + path + ": unknown shader '" + (shaderName ? *shaderName : "") +
                     "'; using Unlit/Transparent");
    auto m = std::make_shared<Material>(shader, path);
    ReadContext ctx;
    ctx.file = path + ".material.json";
    // A key that is missing or null leaves the material's own default in place. The key is on the
    // context only while its field is being read, so push and pop must stay paired.
    auto field = [&](const char* key, const FieldKind* kind, void* out) {
        json::Node n = root[key];
        if (n.isMissing() || n.isNull()) return;
        ctx.push(key);
        readField(*kind, n, out, ctx);
        ctx.pop();
    };
    field("color", fieldKindOf<Color>(), &m->color);
    field("mainTextureScale", fieldKindOf<Vec2>(), &m->mainTextureScale);
    field("mainTextureOffset", fieldKindOf<Vec2>(), &m->mainTextureOffset);
    // texture() gives the magenta texture rather than null, so a wrong name does not stop the
    // material from loading.
    if (const std::string* tex = root["mainTexture"].string()) m->mainTexture = texture(*tex);
    return std::make_shared<MaterialAsset>(path, m);
}

std::shared_ptr<Texture2D> texture(std::string_view path) {
    // An asset of another type fails the cast and is treated like a missing one.
    auto a = std::dynamic_pointer_cast<TextureAsset>(ResourceStore::current().load(path, AssetType::Texture));
    if (!a) {
        log::error("texture: '" + std::string(path) + "' not found; magenta stands in");
        auto t = Texture2D::missing();
        t->name = std::string(path);
        return t;
    }
    return a->texture();
}

std::shared_ptr<Sprite> sprite(std::string_view path) {
    // "Textures/sheet#run" splits into the file "Textures/sheet" and the name "run". Without a
    // '#', find gives npos, substr takes the entire path and the empty name selects the whole
    // texture.
    size_t hash = path.find('#');
    std::string_view file = path.substr(0, hash);
    std::string_view name = hash == std::string_view::npos ? std::string_view{} : path.substr(hash + 1);
    auto a = std::dynamic_pointer_cast<TextureAsset>(ResourceStore::current().load(file, AssetType::Texture));
    std::shared_ptr<Sprite> s = a ? a->sprite(name) : nullptr;
    if (!s) log::error("sprite: '" + std::string(path) + "' not found");
    return s;
}

std::shared_ptr<Material> material(std::string_view path) {
    auto a =
        std::dynamic_pointer_cast<MaterialAsset>(ResourceStore::current().load(path, AssetType::Material));
    if (!a) {
        log::error("material: '" + std::string(path) + "' not found");
        return nullptr;
    }
    return a->material();
}

std::string sidecarOf(const std::string& path) { return readSidecar(path); }

}  // namespace render_assets

}  // namespace engine
