/*
 * Supplies what the terrain tests share: a standard edge and fill material, a test base class that
 * runs a headless engine, and a hash for comparing meshes. makeTerrain assembles an object that
 * has no material and hence no mesh, while built goes on to assign one, which triggers the build.
 * Tests pick the first when they must change fields before building.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/render/material.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "terrain/Tarn2DT_Material.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_Path.h"
#include "terrain/TerrainRegistry.h"

namespace terraintest {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using game::EdgeDirection;
using game::FillKind;
using Points = std::vector<Vec2>;

inline std::shared_ptr<engine::Material> textured(int w, int h) {
    auto m = std::make_shared<engine::Material>();
    m->mainTexture = engine::Texture2D::create(w, h);
    return m;
}

// The shipped layout (in pixels of a 256 x 128 edge atlas, 128 x 128 fill): Top has three 64 px bodies, the
// other sides two; caps 32 px wide.
inline std::shared_ptr<game::Tarn2DT_Material> atlasMaterial(bool withFill = true, bool withEdge = true) {
    auto m = std::make_shared<game::Tarn2DT_Material>("Test/atlas");
    if (withEdge) m->edge = textured(256, 128);
    if (withFill) m->fill = textured(128, 128);
    for (int d = 0; d < 4; ++d) {
        game::Tarn2DT_SegmentDescription& s = m->descriptors[static_cast<size_t>(d)];
        // Relies on the enumerators 0 to 3 being the four sides, with Top at 0, so a descriptor's
        // index equals its direction.
        s.applyTo = static_cast<EdgeDirection>(d);
        s.leftCap = {192, 0, 32, 64};
        s.rightCap = {224, 0, 32, 64};
        s.innerLeftCap = {128, 64, 32, 64};
        s.innerRightCap = {160, 64, 32, 64};
        // Top bodies take the upper pixel row, 0 to 64. The other sides share two bodies in the
        // lower row, left of the inner caps that start at x = 128.
        if (d == 0) {
            s.body.rects() = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}};
        } else {
            // The sides get small depth offsets while Top keeps its default.
            s.zOffset = d == 3 ? 0.02f : 0.01f;
            s.body.rects() = {{0, 64, 64, 64}, {64, 64, 64, 64}};
        }
    }
    return m;
}

// A headless engine with the terrain types registered and logs captured.
class TerrainTest : public ::testing::Test {
   protected:
    void SetUp() override {
        engine::EngineOptions o;
        // A fixed seed gives every test the same random sequence.
        o.seed = 3;
        h_ = std::make_unique<engine::Headless>(o);
        engine::log::setEcho(false);
        game::registerTerrainTypes();
    }
    void TearDown() override { h_.reset(); }

    // An object with a path, a mesh holder, a renderer and a terrain (no material yet).
    game::Tarn2DT_PathTerrain* makeTerrain(const Points& points, bool closed = false,
                                           FillKind fill = FillKind::None, const std::string& name = "Hill") {
        engine::SceneObject* o = engine::createObject(name);
        auto* path = o->add<game::Tarn2D_Path>();
        path->pathVerts = points;
        path->closed = closed;
        o->add<engine::MeshHolder>();
        o->add<engine::MeshRenderer>();
        // Added last, so that the path, holder and renderer are already on the object when the
        // terrain arrives.
        auto* t = o->add<game::Tarn2DT_PathTerrain>();
        t->fill = fill;
        // Off by default here; tests about physics turn it on again before building.
        t->createCollider = false;
        return t;
    }
    game::Tarn2DT_PathTerrain* built(const Points& points, bool closed, FillKind fill,
                                     std::shared_ptr<game::Tarn2DT_Material> material = atlasMaterial()) {
        auto* t = makeTerrain(points, closed, fill);
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(material));
        return t;
    }

    // Usable only between SetUp and TearDown, while the engine exists.
    engine::Headless& h() { return *h_; }

   private:
    std::unique_ptr<engine::Headless> h_;
};

// FNV-1a over vertices, uvs, colours and submesh indices, with floats rounded to 1e-4.
inline uint64_t meshHash(const engine::Mesh& m) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        // Bytes are taken from the lowest up by shifting, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // For example 0.12344 and 0.12341 both become 1234, which hides tiny floating-point
    // differences.
    auto f = [&](float v) { mix(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1e4))); };
    for (auto& v : m.vertices()) f(v.x), f(v.y), f(v.z);
    for (auto& v : m.uv()) f(v.x), f(v.y);
    for (auto& c : m.colors()) f(c.r), f(c.g), f(c.b), f(c.a);
    for (int s = 0; s < m.subMeshCount(); ++s) {
        // Marks the start of a submesh with a value that is no valid index, so moving a triangle
        // from one submesh to the next changes the hash.
        mix(-1);
        for (int i : m.getTriangles(s)) mix(i);
    }
    return h;
}

}  // namespace terraintest
