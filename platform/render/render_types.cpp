/*
 * Teaches the serialization layer and the resource store about rendering: component types, enum
 * names, asset reference fields and file loaders. One codec template serves textures, sprites and
 * materials; only the resolver passed in differs. A read goes from the JSON path through the
 * resolver to ctx.loadAsset, which hands back an asset holding the object wanted. A write needs no
 * lookup, because the object's name is its path.
 */
#include "platform/render/render_types.h"

#include <memory>
#include <string>

#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine::render {
namespace {

// {"asset": "path"} or null; written back from the name, which loaded assets set to their resource path.
template <class T>
FieldCodec assetCodec(std::shared_ptr<T> (*resolve)(const std::string& path, ReadContext& ctx)) {
    // The field arrives as a bare void pointer and is cast unchecked, so this codec must be
    // registered under exactly std::shared_ptr<T>. When a read fails, the field keeps its previous
    // value, since p is assigned only on success.
    return FieldCodec{[resolve](const json::Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                          auto& p = *static_cast<std::shared_ptr<T>*>(out);
                          if (in.isNull()) {
                              p.reset();
                              return true;
                          }
                          const std::string* path = in["asset"].string();
                          if (!in.isObject() || !path)
                              return ctx.fail("expected {\"asset\": \"path\"} or null");
                          // A context without a loader still checks the shape of the reference,
                          // then reads it as null and succeeds. The test has to precede resolve,
                          // because the resolvers call ctx.loadAsset without checking it.
                          if (!ctx.loadAsset) {
                              p.reset();
                              return true;
                          }
                          auto v = resolve(*path, ctx);
                          if (!v) return ctx.fail("asset '" + *path + "' not found");
                          p = std::move(v);
                          return true;
                      },
                      [](json::Writer& w, const void* in, WriteContext&, const FieldKind&) {
                          const auto& p = *static_cast<const std::shared_ptr<T>*>(in);
                          // An object without a name has no path to refer to, so it is written as
                          // null and will not come back on the next read.
                          if (!p || p->name.empty()) {
                              w.null();
                              return;
                          }
                          w.beginObject().key("asset").value(p->name).endObject();
                      }};
}

// The cast gives null both when nothing was loaded and when the asset is of another class, so
// callers need only one null test.
std::shared_ptr<TextureAsset> textureAsset(const std::string& path, ReadContext& ctx) {
    return std::dynamic_pointer_cast<TextureAsset>(ctx.loadAsset(path, AssetType::Texture));
}

std::shared_ptr<Texture2D> resolveTexture(const std::string& path, ReadContext& ctx) {
    auto a = textureAsset(path, ctx);
    return a ? a->texture() : nullptr;
}

std::shared_ptr<Sprite> resolveSprite(const std::string& path, ReadContext& ctx) {
    // The first '#' separates the texture path from the sprite name: "a.png#run" loads "a.png" and
    // asks for "run". Without a '#', npos makes substr keep the whole path and the sprite name is
    // empty.
    size_t hash = path.find('#');
    auto a = textureAsset(path.substr(0, hash), ctx);
    return a ? a->sprite(hash == std::string::npos ? std::string_view{}
                                                   : std::string_view(path).substr(hash + 1))
             : nullptr;
}

std::shared_ptr<Material> resolveMaterial(const std::string& path, ReadContext& ctx) {
    auto a = std::dynamic_pointer_cast<MaterialAsset>(ctx.loadAsset(path, AssetType::Material));
    return a ? a->material() : nullptr;
}

}  // namespace

void registerTypes() {
    // Set before the work starts, so later calls return at once and nothing is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    for (const ComponentType* t :
         {&Camera::staticType(), &SpriteRenderer::staticType(), &MeshHolder::staticType(),
          &MeshRenderer::staticType(), &LineRenderer::staticType(), &TrailRenderer::staticType(),
          &SortingGroup::staticType()})
        registerComponentType(*t);
    registerEnum<ClearFlags>({"SolidColor", "DepthOnly", "Nothing"});
    registerEnum<TransparencySortMode>({"Default", "Orthographic", "Perspective"});
    registerEnum<LineTextureMode>({"Stretch", "Tile"});
    // The typeid key and the template argument must name the same type, as the codec casts the
    // field to it.
    registerFieldKind(typeid(std::shared_ptr<Texture2D>), assetCodec<Texture2D>(&resolveTexture));
    registerFieldKind(typeid(std::shared_ptr<Sprite>), assetCodec<Sprite>(&resolveSprite));
    registerFieldKind(typeid(std::shared_ptr<Material>), assetCodec<Material>(&resolveMaterial));
    // Both image formats share this loader, which finds the sidecar from the image's own path.
    auto picture = [](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
        return render_assets::textureFromBytes(path, bytes, render_assets::sidecarOf(path));
    };
    ResourceStore::registerLoader(".png", AssetType::Texture, picture);
    ResourceStore::registerLoader(".jpg", AssetType::Texture, picture);
    ResourceStore::registerLoader(
        ".material.json", AssetType::Material,
        [](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
            return render_assets::materialFromJson(path, bytes);
        });
}

}  // namespace engine::render
