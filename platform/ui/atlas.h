#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/scene/fields.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// One sprite of an atlas: pixels from the bottom-left of the texture, and the border widths (left, bottom,
// right, top) that sliced drawing keeps unscaled.
struct AtlasSprite {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
    Vec4 border;

    Rect rect() const { return {x, y, w, h}; }
    static void declareFields(Fields<AtlasSprite>& f) {
        f("name", &AtlasSprite::name);
        f("x", &AtlasSprite::x);
        f("y", &AtlasSprite::y);
        f("w", &AtlasSprite::w);
        f("h", &AtlasSprite::h);
        f("border", &AtlasSprite::border);
    }
};

// The file "Atlases/<name>.atlas.json": {"texture": "<resource path of the PNG>", "sprites": [...]}.
struct AtlasFile {
    std::string texture;
    std::vector<AtlasSprite> sprites;
    static void declareFields(Fields<AtlasFile>& f) {
        f("texture", &AtlasFile::texture);
        f("sprites", &AtlasFile::sprites);
    }
};

// A texture with an ordered list of named sprites.
class Atlas : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Atlas;
    using TextureLoader = std::function<std::shared_ptr<Texture2D>(const std::string& resourcePath)>;

    Atlas(std::string path, std::shared_ptr<Texture2D> texture, std::vector<AtlasSprite> sprites);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    const AtlasSprite* find(std::string_view name) const;
    // Sprite names in listed order.
    std::vector<std::string> spriteNames() const;

    // Parses an atlas file; sprites without a name or with a negative size are dropped with a warning,
    // rectangles outside the texture are clipped to it. Null (with an error) when the text is no atlas.
    static std::shared_ptr<Atlas> parse(const std::string& path, std::string_view text,
                                        const TextureLoader& load);
    // The PNG at a resource path (under each resource root), or null with an error.
    static std::shared_ptr<Texture2D> loadTexture(const std::string& resourcePath);
    // Registers the ".atlas.json" loader with the resource store (once).
    static void registerLoader();
    // "common" or "Atlases/common".
    static AssetRef<Atlas> load(std::string_view name);

   private:
    std::shared_ptr<Texture2D> texture_;
    std::vector<AtlasSprite> sprites_;
};

}  // namespace engine::ui
