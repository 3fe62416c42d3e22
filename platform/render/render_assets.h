#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/asset.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {

// A picture file (.png, .jpg) under the resource root, with what its optional sidecar <name>.texture.json
// says: {"wrap": "repeat" | "clamp", "filter": "point" | "bilinear", "sprites": {"name": [x, y, w, h, px,
// py]}}. The sidecar is part of the texture, not an asset of its own.
class TextureAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Texture;
    TextureAsset(std::string path, std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // A named sprite of the sidecar, or the whole texture for ""; null for an unknown name.
    std::shared_ptr<Sprite> sprite(std::string_view name) const;
    void addSprite(const std::string& name, std::shared_ptr<Sprite> sprite) {
        sprites_[name] = std::move(sprite);
    }

   private:
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Sprite> whole_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

// A material file, <path>.material.json: {"shader", "mainTexture", "color", "mainTextureScale",
// "mainTextureOffset"}. An unknown shader falls back to Unlit/Transparent with one warning.
class MaterialAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Material;
    MaterialAsset(std::string path, std::shared_ptr<Material> material)
        : Asset(std::move(path), kType), material_(std::move(material)) {}
    const std::shared_ptr<Material>& material() const { return material_; }

   private:
    std::shared_ptr<Material> material_;
};

namespace render_assets {

// Undecodable bytes give the 2x2 magenta texture with an error naming the path.
std::shared_ptr<TextureAsset> textureFromBytes(const std::string& path, const std::string& bytes,
                                               std::string_view sidecar);
// mainTexture names a texture resource, loaded through the running engine's store.
std::shared_ptr<MaterialAsset> materialFromJson(const std::string& path, std::string_view json);
// The text of <path>.texture.json under the resource roots, or empty.
std::string sidecarOf(const std::string& path);

// Resources of the running engine's store. A missing texture logs an error with the path and gives the
// magenta texture; a missing material or sprite logs and gives null. Sprites are "Textures/sheet#name" or a
// bare texture path (the whole texture).
std::shared_ptr<Texture2D> texture(std::string_view path);
std::shared_ptr<Sprite> sprite(std::string_view path);
std::shared_ptr<Material> material(std::string_view path);

}  // namespace render_assets

}  // namespace engine
