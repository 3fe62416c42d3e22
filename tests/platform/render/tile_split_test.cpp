/*
 * Tests how triangles whose texture coordinates run over several tiles are cut so that each piece
 * samples within one tile. Most tests call buildTileCache on small arrays and examine the
 * resulting cache: its flags, the number of pieces, their total area and their coordinates. The
 * last test draws a mesh through the render fixture and uses the global run counter to check when
 * the split is repeated. Flags matter before contents, since a passthrough result means the input
 * is drawn as it stands.
 */
#include "platform/render/tile_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Area in the xy plane; z is ignored. The absolute value makes winding irrelevant, so pieces can
// be summed whichever way they turn.
float area(const Vec3& a, const Vec3& b, const Vec3& c) {
    return std::fabs(cross(Vec2(b - a), Vec2(c - a))) * 0.5f;
}

struct SplitCase {
    const char* name;
    Vec2 uv[3];
    TileParams params;
    bool passthrough;
    size_t pieces;  // output triangles (when split)
};

TEST(TileSplit, PiecesStayInsideOneTileAndCoverTheTriangle) {
    const TileParams repeat{{1, 1}, {0, 0}, WrapMode::Repeat};
    // In the scale 3 row the coordinates run from 0.5 to 3.5, cut at 1, 2 and 3. That leaves six
    // full rectangles under the slanted edge and four triangles along it: 6 * 4 + 4 = 28. The
    // far-tile row needs no cut but is still rewritten, because its coordinates must move down by
    // (2, 3).
    const SplitCase cases[] = {
        {"inside [0, 1]", {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}, repeat, true, 1},
        {"inside one far tile: shifted", {{2.1f, 3.1f}, {2.9f, 3.1f}, {2.5f, 3.9f}}, repeat, false, 1},
        {"across two tiles in u", {{0.5f, 0.2f}, {1.5f, 0.2f}, {1.0f, 0.8f}}, repeat, false, 2},
        // Rectangular pieces are drawn as four triangles around their middle.
        {"across 2x2 tiles", {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}}, repeat, false, 6},
        {"negative coordinates", {{-1.5f, -0.5f}, {-0.5f, -0.5f}, {-1.0f, 0.4f}}, repeat, false, 6},
        {"exactly on tile lines", {{1, 0}, {2, 0}, {1, 1}}, repeat, false, 1},
        {"scale 3, offset 0.5",
         {{0, 0}, {1, 0}, {0, 1}},
         {{3, 3}, {0.5f, 0.5f}, WrapMode::Repeat},
         false,
         28},
        {"clamp texture",
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}},
         {{1, 1}, {0, 0}, WrapMode::Clamp},
         true,
         1},
    };
    for (const auto& c : cases) {
        // Positions equal the coordinates, so every piece's coordinate is its position shifted by whole
        // tiles.
        Vec3 pos[3];
        for (int k = 0; k < 3; ++k) pos[k] = {c.uv[k].x, c.uv[k].y, 0};
        const int idx[3] = {0, 1, 2};
        TileCache cache;
        buildTileCache(pos, nullptr, c.uv, 3, idx, 3, c.params, cache);
        EXPECT_EQ(cache.passthrough, c.passthrough) << c.name;
        // Nothing was split, so the piece count of such rows is not compared.
        if (cache.passthrough) continue;
        EXPECT_EQ(cache.indices.size() / 3, c.pieces) << c.name;
        float total = 0;
        for (size_t t = 0; t < cache.indices.size(); t += 3)
            total += area(cache.positions[cache.indices[t]], cache.positions[cache.indices[t + 1]],
                          cache.positions[cache.indices[t + 2]]);
        // Equal area together with the checks below rules out lost and doubled pieces: a gap would
        // lower the sum and an overlap would raise it.
        EXPECT_NEAR(total, area(pos[0], pos[1], pos[2]), 1e-4f) << c.name;
        for (size_t i = 0; i < cache.uvs.size(); ++i) {
            Vec2 uv = cache.uvs[i];
            // Both ends are allowed. A piece that ends on a tile line needs 1 there; wrapping it
            // to 0 would run the texture backwards across the piece.
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << c.name;
            Vec2 expected = scale(Vec2(cache.positions[i]), c.params.scale) + c.params.offset;
            // The shift is the tile the piece came from: a coordinate of 2.1 stored as 0.1 gives
            // 2. Any fraction left over would mean the texture had slid.
            Vec2 shift = expected - uv;
            EXPECT_NEAR(shift.x, std::round(shift.x), 1e-4f) << c.name;
            EXPECT_NEAR(shift.y, std::round(shift.y), 1e-4f) << c.name;
        }
    }
}

// Two triangles across a diagonal that crosses several tile lines: every cut point on the diagonal comes out
// with the very same position from both sides (no sliver the rasterizer could round open).
TEST(TileSplit, SharedEdgeCutsMatchBitForBit) {
    const TileParams repeat{{1, 1}, {0, 0}, WrapMode::Repeat};
    const Vec3 pos[4] = {{-3.3f, -1.7f, 0}, {4.1f, -1.2f, 0}, {3.7f, 5.3f, 0}, {-2.9f, 4.6f, 0}};
    Vec2 uv[4];
    for (int k = 0; k < 4; ++k) uv[k] = {pos[k].x * 1.37f + 0.11f, pos[k].y * 0.93f - 0.29f};
    auto onDiagonal = [&](const Vec3& p) {
        const Vec2 d = Vec2(pos[2] - pos[0]), q = Vec2(p - pos[0]);
        // The cross product is the distance from the diagonal times its length, so the tolerance
        // grows with the diagonal: for d = (7, 7) a point may lie about 0.001 away.
        return std::fabs(cross(d, q)) < 1e-4f * dot(d, d);
    };
    auto cutsOf = [&](const int(&idx)[3]) {
        TileCache cache;
        buildTileCache(pos, nullptr, uv, 4, idx, 3, repeat, cache);
        std::vector<Vec3> out;
        for (int i : cache.indices)
            if (onDiagonal(cache.positions[static_cast<size_t>(i)]))
                out.push_back(cache.positions[static_cast<size_t>(i)]);
        return out;
    };
    // The two triangles walk the shared edge in opposite directions, 2 to 0 and 0 to 2.
    // Interpolating from whichever end comes first would round differently on each side.
    const std::vector<Vec3> a = cutsOf({0, 1, 2}), b = cutsOf({2, 3, 0});
    // Guards against an empty comparison. The diagonal crosses ten tile lines in u and six in v,
    // so far more than its two end points must turn up.
    ASSERT_GT(a.size(), 6u);
    for (const Vec3& p : a) {
        bool same = false;
        // Compared with == on purpose: a tolerance would accept the tiny differences this test is
        // meant to catch.
        for (const Vec3& q : b) same = same || (p.x == q.x && p.y == q.y && p.z == q.z);
        EXPECT_TRUE(same) << p.x << ", " << p.y;
    }
}

// Two triangles making an axis-aligned rectangle are drawn as four around the middle of their diagonal: the
// software renderer would draw the pair as a whole-pixel rectangle copy that leaves a gap beside it.
TEST(TileSplit, RectanglePairsAreDrawnAsFourTriangles) {
    const TileParams clamp{{1, 1}, {0, 0}, WrapMode::Clamp};
    const Vec3 pos[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    TileCache cache;
    buildTileCache(pos, nullptr, uv, 4, quad, 6, clamp, cache);
    // The coordinates already lie within 0 to 1 and the texture clamps, so the rectangle shape
    // alone prevents the passthrough.
    ASSERT_FALSE(cache.passthrough);
    ASSERT_EQ(cache.indices.size(), 12u);
    float total = 0;
    for (size_t t = 0; t < 12; t += 3)
        total += area(cache.positions[cache.indices[t]], cache.positions[cache.indices[t + 1]],
                      cache.positions[cache.indices[t + 2]]);
    EXPECT_NEAR(total, 2.0f, 1e-5f);
    // The added middle vertex is stored last, with position and coordinates both halfway along the
    // diagonal.
    EXPECT_EQ(cache.positions.back(), (Vec3{1, 0.5f, 0}));
    EXPECT_EQ(cache.uvs.back(), (Vec2{0.5f, 0.5f}));

    // A pair that is not a rectangle is drawn as it is.
    const Vec3 slanted[4] = {{0, 0, 0}, {2, 0, 0}, {2.5f, 1, 0}, {0.5f, 1, 0}};
    // The cache from the rectangle is reused, so the call must also reset what the earlier build
    // left in it.
    buildTileCache(slanted, nullptr, uv, 4, quad, 6, clamp, cache);
    EXPECT_TRUE(cache.passthrough);
}

TEST(TileSplit, SkipsNonFiniteTrianglesAndStopsAtTheLimit) {
    const TileParams repeat{{1, 1}, {0, 0}, WrapMode::Repeat};
    // Only the second triangle, 3, 4, 5, touches the NaN vertex; the first is split as usual.
    Vec3 pos[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {NAN, 0, 0}, {1, 1, 0}, {0, 2, 0}};
    Vec2 uv[6] = {{0, 0}, {3, 0}, {0, 3}, {0, 0}, {1, 1}, {0, 2}};
    const int idx[6] = {0, 1, 2, 3, 4, 5};
    TileCache cache;
    buildTileCache(pos, nullptr, uv, 6, idx, 6, repeat, cache);
    EXPECT_TRUE(cache.skippedInvalid);
    for (auto& p : cache.positions) EXPECT_TRUE(isFinite(p));

    // Past the limit the remaining triangles keep one piece each, with clamped coordinates.
    buildTileCache(pos, nullptr, uv, 3, idx, 3, repeat, cache, 50);
    EXPECT_FALSE(cache.truncated);
    // The triangle covers three whole tiles and three half tiles, so this is 3 * 4 + 3 = 15.
    const size_t onePass = cache.indices.size() / 3;
    const int twice[6] = {0, 1, 2, 0, 1, 2};
    buildTileCache(pos, nullptr, uv, 3, twice, 6, repeat, cache, 50);
    EXPECT_TRUE(cache.truncated);
    // The second copy no longer fits and stays in one piece, giving 16 instead of 30.
    EXPECT_EQ(cache.indices.size() / 3, onePass + 1);
    for (auto& c : cache.uvs) EXPECT_TRUE(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1);

    // A triangle spanning more tiles than the limit allows is drawn clamped at once, not split.
    Vec2 huge[3] = {{0, 0}, {1e6f, 0}, {0, 1e6f}};
    // About half a million million tiles: the size has to be judged before cutting starts, or the
    // loop over tiles would practically never end.
    buildTileCache(pos, nullptr, huge, 3, idx, 3, repeat, cache);
    EXPECT_TRUE(cache.truncated);
    EXPECT_EQ(cache.indices.size(), 3u);
}

TEST(TileSplit, RunsOncePerMeshGeneration) {
    test::RenderFixture fx;
    fx.camera();
    SceneObject* o = createObject("Ground");
    auto mesh = Mesh::create("ground");
    mesh->setVertices({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}});
    mesh->setUv({{0, 0}, {4, 0}, {0, 4}});
    mesh->setTriangles({0, 1, 2});
    mesh->recalculateBounds();
    o->add<MeshHolder>()->mesh = mesh;
    auto mat = Material::create("Unlit/Transparent", "ground");
    mat->mainTexture = test::RenderFixture::texture("tile");
    mat->mainTexture->wrapMode = WrapMode::Repeat;
    o->add<MeshRenderer>()->materials = {mat};

    // The counter is shared by the whole process, so only differences from this reading mean
    // anything.
    uint64_t before = tileSplitRuns();
    fx.headless.runFrames(3);
    EXPECT_EQ(tileSplitRuns() - before, 1u);
    mesh->setUv({{0, 0}, {2, 0}, {0, 2}});
    fx.headless.runFrames(2);
    EXPECT_EQ(tileSplitRuns() - before, 2u);
    // The mesh is untouched here, so the kept split must depend on the material's tiling as well
    // as on the mesh generation.
    mat->mainTextureOffset = {0.25f, 0};
    fx.headless.runFrames(2);
    EXPECT_EQ(tileSplitRuns() - before, 3u);
}

}  // namespace
