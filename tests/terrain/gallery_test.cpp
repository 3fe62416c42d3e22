#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

// Builds the objects of a scene file into a fresh active scene; false when the file does not read.
bool loadSceneFile(const std::string& file) {
    engine::files::ReadResult r = engine::files::readText(file);
    if (!r) return false;
    bool ok = false;
    engine::World::current().replaceScenes("terrain_gallery", -1, [&](engine::Scene&) {
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        ok = objects.ok;
        for (engine::SceneObject* root : objects.roots) engine::World::current().adopt(root);
    });
    return ok;
}

TEST_F(TerrainTest, ShippedMaterialsLoadWithTheirTextures) {
    engine::log::Capture logs;
    for (const char* name : {"grass", "snow", "rock", "sand"}) {
        auto m =
            engine::ResourceStore::current().load<game::Tarn2DT_Material>(std::string("Terrain/") + name);
        ASSERT_TRUE(m) << name;
        ASSERT_TRUE(m->edgeMaterial() && m->edgeMaterial()->mainTexture) << name;
        EXPECT_EQ(m->edgeMaterial()->mainTexture->width(), 256) << name;
        EXPECT_EQ(m->edgeMaterial()->mainTexture->height(), 128) << name;
        ASSERT_TRUE(m->fillMaterial() && m->fillMaterial()->mainTexture) << name;
        EXPECT_EQ(m->fillMaterial()->mainTexture->wrapMode, engine::WrapMode::Repeat) << name;
        EXPECT_EQ(m->GetBody(EdgeDirection::Top, 2), (Rect{0.5f, 0, 0.25f, 0.5f})) << name;
        EXPECT_EQ(m->GetDescriptor(EdgeDirection::Bottom).zOffset, 0.02f) << name;
    }
    EXPECT_EQ(logs.count(engine::log::Kind::Error), 0);
}

TEST_F(TerrainTest, GalleryBuildsEveryPieceOnLoad) {
    engine::log::Capture logs;
    ASSERT_TRUE(loadSceneFile(engine::paths::contentRoot() + "/scenes/terrain_gallery.scene.json"));
    auto terrains = engine::World::current().findAll<game::Tarn2DT_PathTerrain>();
    ASSERT_GE(terrains.size(), 10u);
    for (auto* t : terrains) {
        ASSERT_TRUE(t->GetMesh()) << t->object().name();
        EXPECT_FALSE(t->GetMesh()->vertices().empty()) << t->object().name();
    }
    // The car's template needs the vehicle types and the back key the core's, which this test does not
    // register.
    for (const auto& e : logs.entries())
        if (e.kind != engine::log::Kind::Info && e.text.find("tolvetechnology5") == std::string::npos &&
            e.text.find("QuitApp") == std::string::npos)
            ADD_FAILURE() << e.text;

    // For eyes: TERRAIN_GALLERY_PNG=<file> writes what the camera sees (TERRAIN_GALLERY_ZOOM moves it).
    const char* out = std::getenv("TERRAIN_GALLERY_PNG");
    if (!out) return;
    ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(1600, 900));
    h().runFrames(2);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    if (const char* z = std::getenv("TERRAIN_GALLERY_ZOOM")) {  // "x,y,size": where the camera looks
        float x, y, size;
        if (std::sscanf(z, "%f,%f,%f", &x, &y, &size) == 3) {
            cam->transform().setPosition({x, y, -10});
            cam->orthographicSize = size;
        }
    }
    auto target = engine::RenderTarget::acquireTemporary(1600, 900);
    cam->targetTexture = target;
    engine::Camera::render(cam);
    auto shot = engine::Texture2D::create(1600, 900, engine::TextureFormat::RGB24);
    shot->readPixels(target.get(), {0, 0, 1600, 900}, 0, 0);
    std::vector<uint8_t> png = shot->encodePng();
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace
}  // namespace terraintest
