/*
 * Checks that a long mesh is drawn only in part once it has been drawn before, and that the cut
 * loses nothing visible. The tests build camera draw lists directly, without a backend, and
 * drawnBy reduces a list to the vertex and triangle counts of one renderer plus its on-screen
 * triangles in draw order. Those triangles are then compared with an earlier whole draw, with a
 * projection worked out by hand after a move, or with a second renderer after a material change. A
 * first build has to come before any cut is expected, so each test warms up its strip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// A strip of 1,000 quads along x from -100 to 100 under a wavy top, with colours and coordinates.
std::shared_ptr<Mesh> longStrip() {
    auto m = Mesh::create("strip");
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<int> t;
    // 1,001 columns of two vertices give 2,002 vertices and 2,000 triangles. Column i holds
    // vertices 2i (top) and 2i + 1 (bottom), and columns run by rising x, so neighbouring
    // triangles in the index list are also neighbours in space.
    for (int i = 0; i <= 1000; ++i) {
        float x = -100 + 0.2f * i, top = 0.5f + 0.3f * std::sin(x);
        for (float y : {top, -1.f}) {
            v.push_back({x, y, 0});
            uv.push_back({x * 0.3f, y * 0.3f});
            c.push_back(Color(0.5f + 0.5f * std::sin(x), 0.5f, y < 0 ? 0.2f : 0.9f, 1));
        }
        if (i > 0) t.insert(t.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
    }
    m->setVertices(v);
    m->setUv(uv);
    m->setColors(c);
    m->setTriangles(t);
    m->recalculateBounds();
    return m;
}

// Each call makes its own mesh, material and texture, so strips share no state unless a test links
// them. The wrap mode matters because u runs from -30 to 30 along the strip, far outside 0..1.
MeshRenderer* addStrip(SceneObject* o, bool repeat) {
    o->add<MeshHolder>()->mesh = longStrip();
    auto* r = o->add<MeshRenderer>();
    auto mat = Material::create("Unlit/Transparent", "ground");
    mat->mainTexture = test::RenderFixture::texture("tile");
    mat->mainTexture->wrapMode = repeat ? WrapMode::Repeat : WrapMode::Clamp;
    r->materials = {mat};
    return r;
}

using Tri = std::array<DrawVertex, 3>;

// Tests the triangle's bounding box, edges included, in viewport pixels. A slanted triangle that
// passes just outside a corner may still count; this does no harm, since both sides of each
// comparison use the same test.
bool touches(const Tri& t, const Viewport& vp) {
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const DrawVertex& v : t)
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    return x1 >= 0 && x0 <= static_cast<float>(vp.w) && y1 >= 0 && y0 <= static_cast<float>(vp.h);
}

// The two counts include what lies off screen, so they show how much was submitted; onScreen shows
// what of it could be seen.
struct Drawn {
    size_t vertices = 0, triangles = 0;
    std::vector<Tri> onScreen;  // in draw order
};

// What the list holds for one renderer.
Drawn drawnBy(const DrawList& list, const Component* source, const Viewport& vp) {
    Drawn d;
    for (const DrawItem& it : list.items()) {
        if (it.source != source) continue;
        // A renderer may own several items, so the counts add up over all of them.
        d.vertices += it.vertexCount;
        d.triangles += it.indexCount / 3;
        for (uint32_t k = 0; k + 2 < it.indexCount; k += 3) {
            Tri t;
            for (int j = 0; j < 3; ++j)
                t[j] = list.vertices()[it.firstVertex + list.indices()[it.firstIndex + k + j]];
            if (touches(t, vp)) d.onScreen.push_back(t);
        }
    }
    return d;
}

// Compares bytes, with no tolerance: even 0 and -0 differ. A cut draw therefore has to give
// exactly the values of the whole draw, not merely close ones.
bool sameVertex(const DrawVertex& a, const DrawVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct ChunkCase {
    const char* name;
    bool orthographic;
    Vec3 camera;
    float orthographicSize;
    Vec3 euler, scale;  // of the strip's object
    bool repeat;
    bool allInView;
    // Read only when allInView is false.
    float keptAtMost = 0.5f;  // share of the vertices a cut draw keeps
};

class MeshChunks : public ::testing::TestWithParam<ChunkCase> {};

// The first draw of a mesh is whole; later ones leave out what the camera cannot see (unless it sees most of
// the mesh), and what they keep is exactly what the whole draw put on screen, in the same order.
TEST_P(MeshChunks, OffScreenChunksAreLeftOut) {
    const ChunkCase& c = GetParam();
    test::RenderFixture fx;
    Camera* cam = fx.camera("cam", c.orthographic, c.camera);
    cam->orthographicSize = c.orthographicSize;
    SceneObject* o = createObject("strip");
    o->transform().setLocalEuler(c.euler);
    o->transform().setLocalScale(c.scale);
    MeshRenderer* r = addStrip(o, c.repeat);
    const Viewport vp = cam->view().viewport;

    const DrawList& list = fx.rs().buildCameraList(*cam);
    // Copies, because later builds are read through the same list reference and would otherwise be
    // compared with themselves.
    const std::vector<DrawVertex> wholeVertices = list.vertices();
    const std::vector<int> wholeIndices = list.indices();
    Drawn whole = drawnBy(list, r, vp);
    // Without this, a camera that misses the strip would let the comparisons below pass on empty
    // lists.
    ASSERT_GT(whole.onScreen.size(), 0u);
    // Two rounds check both the first cut draw and a repeat of it.
    for (int frame = 0; frame < 2; ++frame) {
        Drawn cut = drawnBy(fx.rs().buildCameraList(*cam), r, vp);
        ASSERT_EQ(cut.onScreen.size(), whole.onScreen.size());
        for (size_t i = 0; i < cut.onScreen.size(); ++i)
            for (int j = 0; j < 3; ++j)
                ASSERT_TRUE(sameVertex(cut.onScreen[i][j], whole.onScreen[i][j])) << "triangle " << i;
        // When most of the mesh is visible the draw must stay whole, so the complete vertex and
        // index arrays are compared, including what is off screen.
        if (c.allInView) {
            EXPECT_EQ(list.indices(), wholeIndices);
            ASSERT_EQ(list.vertices().size(), wholeVertices.size());
            for (size_t i = 0; i < wholeVertices.size(); ++i)
                ASSERT_TRUE(sameVertex(list.vertices()[i], wholeVertices[i])) << "vertex " << i;
        } else {
            EXPECT_LT(static_cast<float>(cut.vertices), c.keptAtMost * static_cast<float>(whole.vertices));
        }
    }
}

// At 1280x720 an orthographic size of 5 shows 5 * 1280 / 720 = 8.9 units to each side, about 18 of
// the strip's 200. Size 60 shows 106.7 to each side and so the whole strip. Size 48 at x = 30
// shows -55.3 to 115.3, about 78 % of it, which still counts as most. Turned by 60 degrees about
// y, the strip's ends lie at z = 86.6 and -86.6, so one arm passes behind the camera at z = -10;
// that case has the looser limit of 0.7.
const ChunkCase kChunkCases[] = {
    {"OrthographicMiddle", true, {0, 0, -10}, 5, {}, {1, 1, 1}, false, false},
    {"OrthographicNearTheEnd", true, {97, 0, -10}, 5, {}, {1, 1, 1}, false, false},
    {"Perspective", false, {-30, 0, -10}, 5, {}, {1, 1, 1}, false, false},
    {"TurnedAndScaledObject", true, {0, 0, -10}, 5, {0, 0, 30}, {0.5f, 2, 1}, false, false},
    {"RepeatTextureSplitAtTiles", true, {10, 0, -10}, 5, {}, {1, 1, 1}, true, false},
    {"PartlyBehindThePerspectiveCamera", false, {0, 0, -10}, 5, {0, 60, 0}, {1, 1, 1}, false, false, 0.7f},
    {"WholeStripInView", true, {0, 0, -10}, 60, {}, {1, 1, 1}, false, true},
    {"MostOfTheStripInView", true, {30, 0, -10}, 48, {}, {1, 1, 1}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Views, MeshChunks, ::testing::ValuesIn(kChunkCases),
                         [](const ::testing::TestParamInfo<ChunkCase>& i) {
                             return std::string(i.param.name);
                         });

struct MoveCase {
    const char* name;
    std::function<void(Transform& strip, Transform& parent)> move;
};

class MovedMesh : public ::testing::TestWithParam<MoveCase> {};

// A mesh drawn (and cut) before is drawn where it now is once it or a parent moves.
TEST_P(MovedMesh, IsDrawnWhereItNowIs) {
    test::RenderFixture fx;
    Camera* cam = fx.camera("cam", true, {0, 0, -10});
    cam->orthographicSize = 5;
    SceneObject* parent = createObject("parent");
    SceneObject* o = createObject("strip", parent);
    MeshRenderer* r = addStrip(o, false);
    const Viewport vp = cam->view().viewport;
    // The first build draws the strip whole and the next ones cut it, so anything remembered from
    // the old place exists before the move.
    for (int i = 0; i < 3; ++i) fx.rs().buildCameraList(*cam);

    GetParam().move(o->transform(), parent->transform());
    // The triangles on screen now, projected by hand.
    const Mesh& m = *o->get<MeshHolder>()->mesh;
    const CameraView view = cam->view();
    const Mat4& w = o->transform().localToWorld();
    std::vector<Tri> expected;
    // Walks the mesh in index order, which is also the draw order expected below, so triangles can
    // be matched one by one.
    const auto& tris = m.getTriangles();
    for (size_t k = 0; k < tris.size(); k += 3) {
        Tri t;
        // Goes from mesh space to world, to camera, to pixels with the matrix as it is after the
        // move. Only x and y are filled in, which is all that touches and the checks below use.
        for (int j = 0; j < 3; ++j)
            view.toPixels(view.toCamera(w.multiplyPoint(m.vertices()[tris[k + j]])), t[j].x, t[j].y);
        if (touches(t, vp)) expected.push_back(t);
    }
    ASSERT_GT(expected.size(), 0u);
    Drawn now = drawnBy(fx.rs().buildCameraList(*cam), r, vp);
    ASSERT_EQ(now.onScreen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (int j = 0; j < 3; ++j) {
            // A hundredth of a pixel is allowed, since these positions come from a separate
            // calculation rather than from an earlier draw.
            ASSERT_NEAR(now.onScreen[i][j].x, expected[i][j].x, 1e-2f) << "triangle " << i;
            ASSERT_NEAR(now.onScreen[i][j].y, expected[i][j].y, 1e-2f) << "triangle " << i;
        }
    // Of the strip's 2,000 triangles fewer than 1,000 may be drawn. Falling back to a whole draw
    // after a move would show the right picture but fail here.
    EXPECT_LT(now.triangles * 2, m.getTriangles().size() / 3) << "still cut";
}

// Each move brings another part of the strip before the camera at x = 0. Moved to -60, the strip
// shows its own x from about 51 to 69; with the parent at 75 it shows the part around -75. The
// half turn mirrors the middle part, and the scale of 0.5 doubles the visible length to about 36
// of 200 units, still well under half.
const MoveCase kMoveCases[] = {
    {"ObjectMoves",
     [](Transform& s, Transform&) {
         s.setPosition({-60, 1, 0});
     }},
    {"ParentMoves",
     [](Transform&, Transform& p) {
         p.setPosition({75, -0.5f, 0});
     }},
    {"ParentTurns",
     [](Transform&, Transform& p) {
         p.setLocalEuler({0, 0, 180});
     }},
    {"ParentScales",
     [](Transform&, Transform& p) {
         p.setLocalScale({0.5f, 1, 1});
     }},
};

INSTANTIATE_TEST_SUITE_P(Moves, MovedMesh, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& i) {
                             return std::string(i.param.name);
                         });

struct MaterialCase {
    const char* name;
    std::function<void(Material&)> change;
};

class CutMeshMaterial : public ::testing::TestWithParam<MaterialCase> {};

// A material change after the cut shows in the cut draw just as in the whole draw of a second renderer.
TEST_P(CutMeshMaterial, ChangesReachTheCutDraw) {
    test::RenderFixture fx;
    Camera* cam = fx.camera("cam", true, {0, 0, -10});
    cam->orthographicSize = 5;
    MeshRenderer* cut = addStrip(createObject("cut"), false);
    for (int i = 0; i < 3; ++i) fx.rs().buildCameraList(*cam);
    // Changes the material object in place, so the renderer still holds the same pointer and only
    // the values inside differ.
    GetParam().change(*cut->materials[0]);
    SceneObject* second = createObject("whole");
    // Sharing the mesh and the materials, with both objects left at the origin, makes the two
    // draws comparable byte by byte. This renderer has not been drawn yet, so its draw is the
    // whole one.
    second->add<MeshHolder>()->mesh = cut->object().get<MeshHolder>()->mesh;
    auto* whole = second->add<MeshRenderer>();
    whole->materials = cut->materials;
    whole->sortingOrder = 1;

    const DrawList& list = fx.rs().buildCameraList(*cam);
    const Viewport vp = cam->view().viewport;
    Drawn a = drawnBy(list, cut, vp), b = drawnBy(list, whole, vp);
    // Confirms that the first renderer was still cut and the second was not; otherwise the
    // comparison would not test the cut path.
    EXPECT_LT(a.vertices * 2, b.vertices);
    ASSERT_EQ(a.onScreen.size(), b.onScreen.size());
    for (size_t i = 0; i < a.onScreen.size(); ++i)
        for (int j = 0; j < 3; ++j)
            ASSERT_TRUE(sameVertex(a.onScreen[i][j], b.onScreen[i][j])) << "triangle " << i;
}

// The colour case alters vertex colours, while offset and scale alter texture coordinates;
// sameVertex covers both.
const MaterialCase kMaterialCases[] = {
    {"Colour", [](Material& m) { m.color = Color(1, 0.2f, 0.2f, 0.5f); }},
    {"TextureOffset",
     [](Material& m) {
         m.mainTextureOffset = {0.25f, 0.1f};
     }},
    {"TextureScale",
     [](Material& m) {
         m.mainTextureScale = {0.5f, 2};
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, CutMeshMaterial, ::testing::ValuesIn(kMaterialCases),
                         [](const ::testing::TestParamInfo<MaterialCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
