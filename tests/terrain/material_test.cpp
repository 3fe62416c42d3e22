#include "terrain_fixture.h"

namespace terraintest {
namespace {

using game::Tarn2DT_Material;

TEST_F(TerrainTest, MaterialConvertsOnceOnFirstDescriptorRead) {
    Tarn2DT_Material m;
    m.edge = textured(256, 128);
    game::Tarn2DT_SegmentDescription& d = m.GetDescriptor(EdgeDirection::Left);
    EXPECT_EQ(&d, &m.descriptors[0]);  // no slot serves Left: slot 0 stands in
    EXPECT_EQ(d.body[0], (Rect{0, 0, 0.1953125f, 0.390625f}));
    EXPECT_FALSE(m.isPixel);
    m.GetDescriptor(EdgeDirection::Top);
    EXPECT_EQ(d.body[0], (Rect{0, 0, 0.1953125f, 0.390625f}));
}

TEST_F(TerrainTest, MaterialConvertsInnerCapsToo) {
    auto m = atlasMaterial();
    auto& d = m->GetDescriptor(EdgeDirection::Top);
    EXPECT_EQ(d.innerLeftCap, (Rect{0.5f, 0.5f, 0.125f, 0.5f}));
    EXPECT_EQ(d.innerRightCap, (Rect{0.625f, 0.5f, 0.125f, 0.5f}));
    EXPECT_EQ(d.leftCap, (Rect{0.75f, 0, 0.125f, 0.5f}));
}

TEST_F(TerrainTest, MaterialWithoutTextureKeepsPixels) {
    Tarn2DT_Material none;
    none.GetDescriptor(EdgeDirection::Top);
    EXPECT_TRUE(none.isPixel);
    Tarn2DT_Material untextured;
    untextured.edge = std::make_shared<engine::Material>();
    untextured.GetDescriptor(EdgeDirection::Top);
    EXPECT_TRUE(untextured.isPixel);
    untextured.edge->mainTexture = engine::Texture2D::create(100, 100);
    EXPECT_EQ(untextured.GetDescriptor(EdgeDirection::Top).body[0], (Rect{0, 0, 0.5f, 0.5f}));
}

TEST_F(TerrainTest, MaterialSetSwitchesSlots) {
    Tarn2DT_Material m;
    m.Set(EdgeDirection::Left, true);
    EXPECT_EQ(&m.GetDescriptor(EdgeDirection::Left), &m.descriptors[1]);
    EXPECT_EQ(m.descriptors[1].body[0], (Rect{0, 0, 50, 50}));
    m.descriptors[0].zOffset = 7;
    m.Set(EdgeDirection::Top, false);
    EXPECT_EQ(m.descriptors[0].zOffset, 7);
    m.Set(EdgeDirection::Right, true);
    EXPECT_TRUE(m.Has(EdgeDirection::Right));
    m.Set(EdgeDirection::Right, false);
    EXPECT_EQ(m.descriptors[2].applyTo, EdgeDirection::Top);
    EXPECT_FALSE(m.Has(EdgeDirection::Right));
}

TEST_F(TerrainTest, MaterialToUVFlipsOnlyWithEdgeMaterial) {
    Tarn2DT_Material m;
    Rect r{0.25f, 0.5f, 0.5f, 0.25f};
    EXPECT_EQ(m.ToUV(r), r);
    m.edge = std::make_shared<engine::Material>();
    EXPECT_EQ(m.ToUV(r), (Rect{0.25f, 0.25f, 0.5f, 0.25f}));
    EXPECT_EQ(m.ToNative(r), r);
    EXPECT_EQ(m.PixelToUV(r), r);  // no texture: 1 x 1 pixels
    m.edge->mainTexture = engine::Texture2D::create(4, 2);
    EXPECT_EQ(m.UVToPixel(m.PixelToUV(Rect{1, 1, 2, 1})), (Rect{1, 1, 2, 1}));
    EXPECT_EQ(m.GetBody(EdgeDirection::Top, 5), Rect{});
}

TEST_F(TerrainTest, CopyToMaterialAssetSharesBodies) {
    engine::SceneObject* o = engine::createObject("Rocky");
    auto* c = o->add<game::Tarn2DT_TerrainMaterial>();
    c->edge = textured(256, 128);
    c->Set(EdgeDirection::Bottom, true);
    c->descriptors[3].zOffset = 0.5f;
    auto asset = c->CopyToMaterialAsset();
    EXPECT_EQ(c->name(), "Rocky");
    EXPECT_EQ(asset->edgeMaterial(), c->edgeMaterial());
    auto& from = c->GetDescriptor(EdgeDirection::Bottom);
    auto& to = asset->GetDescriptor(EdgeDirection::Bottom);
    EXPECT_EQ(to.zOffset, 0.5f);
    EXPECT_TRUE(to.body.sharesWith(from.body));
    to.body[0].x = 0.75f;
    EXPECT_EQ(from.body[0].x, 0.75f);
    // Copies of a description (instantiate, value copies) get their own array.
    game::Tarn2DT_SegmentDescription copy = from;
    EXPECT_FALSE(copy.body.sharesWith(from.body));
}

TEST_F(TerrainTest, MaterialJsonLoadsAndReportsBadInput) {
    engine::log::Capture logs;
    auto m = Tarn2DT_Material::fromJson("Terrain/x", R"({"isPixel": false, "_descriptors": [
        {"applyTo": "Top", "zOffset": 0.5, "body": [[0, 0, 0.25, 0.5]]},
        {"applyTo": 1, "body": []}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "x");
    ASSERT_EQ(m->descriptors.size(), 2u);
    EXPECT_EQ(m->descriptors[0].zOffset, 0.5f);
    EXPECT_EQ(m->descriptors[1].applyTo, EdgeDirection::Left);
    EXPECT_EQ(logs.count(engine::log::Kind::Error, "/_descriptors/1"), 1);
    EXPECT_FALSE(Tarn2DT_Material::fromJson("Terrain/bad", "{nope"));
    EXPECT_TRUE(logs.contains("Terrain/bad.terrainmat.json"));
}

}  // namespace
}  // namespace terraintest
