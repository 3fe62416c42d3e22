/*
 * Checks loading of textures, sprites and materials from files, including the fallbacks for bad
 * ones. The fixture writes a small resource tree into a temporary folder and points the resource
 * root at it before a test body starts its Headless engine and loads by paths without extensions.
 * Many checks compare pointers, since one path should give one shared object however it is
 * reached.
 */
#include "platform/render/render_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace {

class RenderAssets : public testing::Test {
   protected:
    void SetUp() override {
        render::registerTypes();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Textures");
        std::filesystem::create_directories(root_ / "Materials");
        paths::setResourceRoot(root_.string());
        auto sheet = Texture2D::solid(8, 4, Color(0, 1, 0, 1));
        auto png = sheet->encodePng();
        write("Textures/sheet.png", std::string(png.begin(), png.end()));
        // The sidecar sits beside the picture under the same base name. The numbers of a sprite
        // are x, y, width, height and then the pivot, so "left" is the left 4x4 half of the 8x4
        // sheet with its pivot at (0, 0.5).
        write("Textures/sheet.texture.json",
              R"({"wrap": "repeat", "filter": "point", "sprites": {"left": [0, 0, 4, 4, 0, 0.5]}})");
        write("Textures/broken.png", "not a picture");
        write("Materials/ground.material.json",
              R"({"shader": "Unlit/Additive", "mainTexture": "Textures/sheet", "color": [1, 0.5, 0.25, 1],
                  "mainTextureScale": [2, 3]})");
        write("Materials/odd.material.json", R"({"shader": "Fancy/Glow"})");
    }
    void TearDown() override {
        paths::setResourceRoot("");
        std::filesystem::remove_all(root_);
    }
    // The folder must exist already, as the stream does not create it. The temporary stream closes
    // at the end of the statement, so the file is complete before anything reads it, and binary
    // mode keeps the PNG bytes unchanged.
    void write(const std::string& rel, const std::string& bytes) {
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path root_;
};

TEST_F(RenderAssets, TexturesWithSidecarsSpritesAndMaterials) {
    Headless h;
    auto tex = render_assets::texture("Textures/sheet");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(tex->filterMode, FilterMode::Point);
    auto left = render_assets::sprite("Textures/sheet#left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rect(), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(left->pivot(), (Vec2{0, 0.5f}));
    // Without a '#' part the sprite covers the whole texture.
    EXPECT_EQ(render_assets::sprite("Textures/sheet")->rect(), (Rect{0, 0, 8, 4}));

    auto mat = render_assets::material("Materials/ground");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shader().name(), "Unlit/Additive");
    // The same object as tex, not an equal one: the material's reference ends at the texture
    // loaded earlier.
    EXPECT_EQ(mat->mainTexture, tex);
    EXPECT_EQ(mat->color, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(mat->mainTextureScale, (Vec2{2, 3}));
}

TEST_F(RenderAssets, BadFilesGiveFallbacksWithOneLineEach) {
    Headless h;
    // Must exist before the loads below, whose messages it counts.
    log::Capture logs;
    auto broken = render_assets::texture("Textures/broken");
    // The fallback is a magenta picture 2 pixels wide, so callers get a texture they can use
    // instead of null.
    EXPECT_EQ(broken->width(), 2);
    EXPECT_EQ(broken->getPixel32(0, 0), Color32(255, 0, 255));
    EXPECT_EQ(logs.count(log::Kind::Error, "Textures/broken"), 1);
    auto missing = render_assets::texture("Textures/nowhere");
    EXPECT_EQ(missing->getPixel32(1, 1), Color32(255, 0, 255));
    EXPECT_EQ(logs.count(log::Kind::Error, "Textures/nowhere"), 1);
    EXPECT_EQ(render_assets::material("Materials/odd")->shader().name(), "Unlit/Transparent");
    EXPECT_EQ(logs.count(log::Kind::Warning, "unknown shader 'Fancy/Glow'"), 1);
    // A sprite name that the sheet lacks gives null, unlike a missing texture, which gives the
    // magenta fallback.
    EXPECT_EQ(render_assets::sprite("Textures/sheet#nope"), nullptr);
}

TEST_F(RenderAssets, ComponentFieldsReadAssetReferences) {
    Headless h;
    auto* s = createObject("s")->add<SpriteRenderer>();
    const FieldList& fields = fieldListOf<SpriteRenderer>();
    ReadContext ctx;
    // Sends asset references to the current resource store, the link that lets the fields below
    // end up with the objects render_assets returns.
    ctx.loadAsset = [](const std::string& path, AssetType type) {
        return ResourceStore::current().load(path, type);
    };
    json::Node sprite = json::Node::parse(R"({"asset": "Textures/sheet#left"})");
    json::Node material = json::Node::parse(R"({"asset": "Materials/ground"})");
    // Reads through the field table: the kind selects how the JSON is decoded, and access gives
    // the place inside this component to write to.
    ASSERT_TRUE(readField(*fields.find("sprite")->kind, sprite, fields.find("sprite")->access(s), ctx));
    ASSERT_TRUE(readField(*fields.find("material")->kind, material, fields.find("material")->access(s), ctx));
    EXPECT_EQ(s->sprite, render_assets::sprite("Textures/sheet#left"));
    EXPECT_EQ(s->material, render_assets::material("Materials/ground"));  // shared, not copied
}

}  // namespace
