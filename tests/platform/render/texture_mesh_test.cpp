/*
 * Exercises textures, meshes, shaders and materials through their public calls, mostly by giving
 * them bad input and checking both the logged message and the state left behind. Textures, meshes
 * and shaders are tested directly. One mesh test goes further and runs frames through the render
 * fixture, then inspects the recorded draw items to see which triangles got through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

TEST(Texture, RefusesBadSizesAndKeepsPixelsBottomRowFirst) {
    log::Capture logs;
    for (auto [w, h] : {std::pair{0, 4}, {-1, 4}, {4, 8193}}) EXPECT_EQ(Texture2D::create(w, h), nullptr);
    EXPECT_EQ(logs.count(log::Kind::Error, "refused"), 3);

    auto t = Texture2D::create(2, 2, TextureFormat::RGB24);
    t->setPixel(0, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(t->getPixel32(0, 0), Color32(255, 0, 0, 255));  // RGB24 keeps alpha 1
    EXPECT_EQ(t->getPixels()[0], Color(1, 0, 0, 1));
    // One colour for four pixels: it lands in pixel (0, 0), the first element of the bottom row,
    // and the call still logs an error.
    t->setPixels({Color(0, 1, 0, 1)});  // too short: what exists is copied
    EXPECT_EQ(t->getPixel32(0, 0), Color32(0, 255, 0));
    EXPECT_EQ(logs.count(log::Kind::Error, "setPixels"), 1);
    EXPECT_EQ(t->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(t->wrapMode, WrapMode::Clamp);
}

TEST(Texture, PngRoundTripAndUndecodableBytes) {
    auto t = Texture2D::create(3, 2);
    t->setPixel(0, 0, Color(1, 0, 0, 1));
    // This is the corner opposite the first pixel, so a flipped or mirrored round trip would show.
    // Alpha 0.5 is 127.5 of 255 and comes back as 128.
    t->setPixel(2, 1, Color(0, 0, 1, 0.5f));
    auto png = t->encodePng();
    ASSERT_FALSE(png.empty());
    auto back = Texture2D::decode(png.data(), png.size(), "round trip");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->getPixel32(0, 0), Color32(255, 0, 0));
    EXPECT_EQ(back->getPixel32(2, 1), Color32(0, 0, 255, 128));

    log::Capture logs;
    const char junk[] = "not a picture";
    EXPECT_EQ(Texture2D::decode(junk, sizeof junk, "junk.png"), nullptr);
    EXPECT_EQ(logs.count(log::Kind::Error, "junk.png"), 1);
}

TEST(Mesh, RefusesBadTrianglesAndRecomputesNormals) {
    log::Capture logs;
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    // The generation is how users of a mesh notice a change, so an accepted edit has to raise it.
    uint64_t g = m.generation();
    EXPECT_TRUE(m.setTriangles({0, 1, 2}));
    EXPECT_GT(m.generation(), g);
    // Three separate reasons to refuse: index 7 with only four vertices, a count that is not a
    // multiple of three, and a submesh that does not exist. Each must leave the earlier triangle
    // list whole.
    EXPECT_FALSE(m.setTriangles({0, 1, 7}));
    EXPECT_FALSE(m.setTriangles({0, 1}));
    EXPECT_FALSE(m.setTriangles({0, 1, 2}, 3));
    EXPECT_EQ(m.getTriangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(logs.count(log::Kind::Error, "unchanged"), 3);
    m.recalculateNormals();
    EXPECT_TRUE(approxEqual(m.normals()[0], {0, 0, 1}));
    EXPECT_TRUE(approxEqual(m.normals()[3], {0, 0, 1}));  // on no face
    m.recalculateBounds();
    // Vertex 3 belongs to no triangle but still widens the bounds, which come from the vertices
    // and not from the faces.
    EXPECT_TRUE(approxEqual(m.bounds().max(), {5, 5, 5}));
    m.clear();
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(Mesh, BadChannelsAndNonFinitePositionsAreNotHandedToTheBackend) {
    test::RenderFixture fx;
    fx.camera();
    SceneObject* o = createObject("water");
    auto mesh = Mesh::create("water");
    // Vertex 3 is not finite, so triangle 3, 4, 5 has to be dropped while 0, 1, 2 is still drawn;
    // that is the vertex count of 3 checked at the end.
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {NAN, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    mesh->setColors({Color::white()});  // wrong length: ignored
    mesh->setTriangles({0, 1, 2, 3, 4, 5});
    mesh->setBounds(Bounds{{0.5f, 0.5f, 0}, {1, 1, 0}});
    o->add<MeshHolder>()->mesh = mesh;
    o->add<MeshRenderer>()->materials = {Material::create("Unlit/Transparent", "water")};
    log::Capture logs;
    fx.headless.runFrames(3);
    // Three frames meet the same bad data, yet each problem is logged once.
    EXPECT_EQ(logs.count(log::Kind::Warning, "channel"), 1);
    EXPECT_EQ(logs.count(log::Kind::Warning, "NaN"), 1);
    const auto& items = fx.rs().recorder().last()->cameras[0].items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].vertexCount, 3);
}

TEST(Shader, BuiltInsAndUnknownNames) {
    struct Case {
        const char* name;
        BlendMode blend;
    };
    for (auto c : {Case{"Unlit/Opaque", BlendMode::None}, Case{"Unlit/Transparent", BlendMode::Blend},
                   Case{"Unlit/Additive", BlendMode::Add}, Case{"Unlit/Multiply", BlendMode::Modulate}}) {
        ASSERT_NE(Shader::find(c.name), nullptr);
        EXPECT_EQ(Shader::find(c.name)->blend(), c.blend);
    }
    EXPECT_EQ(Shader::find("Sprites/Fancy"), nullptr);
    Material m(Shader::find("Unlit/Additive"));
    m.setShader(Shader::find("nope"));
    EXPECT_EQ(m.shader().name(), "Unlit/Additive");  // an unknown name keeps the shader
    // Opened after setShader("nope"), so the one warning counted comes from Material::create,
    // which falls back to a default shader instead of keeping an earlier one.
    log::Capture logs;
    EXPECT_EQ(Material::create("nope")->shader().name(), "Unlit/Transparent");
    EXPECT_EQ(logs.count(log::Kind::Warning, "unknown shader"), 1);
    auto copy = Material::copy(m);
    copy->color = Color(1, 0, 0, 1);
    EXPECT_EQ(m.color, Color::white());
}

}  // namespace
