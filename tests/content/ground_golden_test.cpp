/*
 * Renders the terrain layer of shipped scenes over magenta and fails when that clear colour shows
 * where the terrain meshes say there is ground. Coverage rasterises the terrain triangles on the
 * CPU into a per-pixel mask, and the test compares this mask with the pixels read back from the
 * render target. Both sides use the same camera, so it has to be placed and sized before the
 * render and left alone until the mask is built. A view may also name a golden picture, which is
 * compared after the hole check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/scenes.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "tests/platform/render/golden.h"
#include "tests/support/game_world.h"

namespace contenttest {
namespace {

constexpr int kW = 640;
constexpr int kH = 360;
constexpr int kGroundLayer = 10;
const engine::Color kBackground(1, 0, 1, 1);  // no terrain picture holds pure magenta

// One view of a shipped scene: where the camera looks (orthographic) and the golden picture, if any.
struct Shot {
    float x, y, size;
    const char* golden;  // null: checked for holes only
};

struct GroundScene {
    const char* scene;
    std::vector<Shot> shots;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroundScene; failures then show the scene name instead of raw bytes.
void PrintTo(const GroundScene& c, std::ostream* os) { *os << c.scene; }

// Pixels a terrain should cover: their centre and the four points half a pixel around it each lie on a
// triangle of a terrain mesh where that triangle's picture is opaque.
class Coverage {
   public:
    Coverage() : mask_(static_cast<size_t>(kW * kH), 0) {}

    // Can be called for several terrains: sample bits are only ever added, so a pixel shared by
    // two terrains counts as covered when they cover its five samples between them. Vertices are
    // projected once with the camera's current position and size, then reused by each sub-mesh.
    void add(const engine::Camera& cam, const game::Tarn2DT_PathTerrain& terrain) {
        std::shared_ptr<engine::Mesh> mesh = terrain.GetMesh();
        const auto* renderer = terrain.object().get<engine::MeshRenderer>();
        if (!mesh || !renderer) return;
        const engine::Transform& t = terrain.object().transform();
        std::vector<engine::Vec2> screen;
        for (const engine::Vec3& v : mesh->vertices())
            screen.push_back(cam.worldToScreenPoint(t.toWorldPoint(v)).xy());
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
            // Sub-mesh and material are paired by index. A sub-mesh without a material or main
            // texture adds no coverage, so nothing is demanded of the picture there.
            const engine::Material* m =
                sub < static_cast<int>(renderer->materials.size()) ? renderer->materials[sub].get() : nullptr;
            if (!m || !m->mainTexture) continue;
            const std::vector<int>& tri = mesh->getTriangles(sub);
            for (size_t i = 0; i + 2 < tri.size(); i += 3)
                addTriangle(*mesh, *m, screen, tri[i], tri[i + 1], tri[i + 2]);
        }
    }

    // Covered pixels whose eight neighbours are covered too (the outline's own rounding is left out).
    bool inside(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                // Pixels on the picture's border always fail here, because one of their neighbours
                // lies outside: x = 0 looks at -1.
                if (px < 0 || py < 0 || px >= kW || py >= kH ||
                    mask_[static_cast<size_t>(py * kW + px)] != kAll)
                    return false;
            }
        return true;
    }

   private:
    void addTriangle(const engine::Mesh& mesh, const engine::Material& m, const std::vector<engine::Vec2>& s,
                     int a, int b, int c) {
        const engine::Vec2 pa = s[static_cast<size_t>(a)], pb = s[static_cast<size_t>(b)],
                           pc = s[static_cast<size_t>(c)];
        // Twice the signed area. The sign is kept, so dividing by it below gives positive weights
        // inside the triangle for either winding; slivers near zero are dropped before that
        // division.
        const float area = cross(pb - pa, pc - pa);
        if (std::fabs(area) < 1e-6f) return;
        // The bounding box is clipped to the picture. A triangle wholly to the right, say x 700 to
        // 710, gives x0 = 700 and x1 = 639, so the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(kW - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(kH - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        // The order fixes which mask bit belongs to which point. The loop bound of 5 and kAll have
        // to change together with this list.
        static constexpr engine::Vec2 kSamples[] = {{0, 0}, {0.5f, 0}, {-0.5f, 0}, {0, 0.5f}, {0, -0.5f}};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int k = 0; k < 5; ++k) {
                    // Pixel (10, 20) is tested at its centre (10.5, 20.5), then at (11, 20.5),
                    // (10, 20.5), (10.5, 21) and (10.5, 20).
                    const engine::Vec2 p{x + 0.5f + kSamples[k].x, y + 0.5f + kSamples[k].y};
                    // Barycentric weights, each the share of the area opposite its corner. With
                    // corners (0,0), (4,0), (0,4) the area is 16, and the point (1,1) gets wa =
                    // 8/16, wb = 4/16 and wc = 0.25.
                    const float wa = cross(pb - p, pc - p) / area, wb = cross(pc - p, pa - p) / area;
                    const float wc = 1 - wa - wb;
                    // Points exactly on an edge count, so a seam between two triangles leaves no
                    // gap in the mask. The texture is read last, only for points within the
                    // triangle.
                    if (wa >= 0 && wb >= 0 && wc >= 0 && alphaAt(mesh, m, a, b, c, wa, wb, wc) >= 0.5f)
                        mask_[static_cast<size_t>(y * kW + x)] |= static_cast<uint8_t>(1 << k);
                }
    }

    static float cross(engine::Vec2 u, engine::Vec2 v) { return u.x * v.y - u.y * v.x; }

    // Takes the lowest alpha of five texels, then multiplies it by the material's alpha and the
    // interpolated vertex alpha. Without one UV per vertex the lookup starts at (0, 0); without
    // one colour per vertex that factor is left out.
    static float alphaAt(const engine::Mesh& mesh, const engine::Material& m, int a, int b, int c, float wa,
                         float wb, float wc) {
        const std::vector<engine::Vec2>& uvs = mesh.uv();
        const std::vector<engine::Color>& colors = mesh.colors();
        engine::Vec2 uv{0, 0};
        if (uvs.size() == mesh.vertices().size()) {
            const engine::Vec2 ua = uvs[static_cast<size_t>(a)], ub = uvs[static_cast<size_t>(b)],
                               uc = uvs[static_cast<size_t>(c)];
            uv = {ua.x * wa + ub.x * wb + uc.x * wc, ua.y * wa + ub.y * wb + uc.y * wc};
        }
        uv = {uv.x * m.mainTextureScale.x + m.mainTextureOffset.x,
              uv.y * m.mainTextureScale.y + m.mainTextureOffset.y};
        const engine::Texture2D& tex = *m.mainTexture;
        // Repeat keeps the fractional part, so 1.25 becomes 0.25 and -0.25 becomes 0.75; other
        // modes are held to the picture's edge.
        auto wrap = [&](float v) {
            return tex.wrapMode == engine::WrapMode::Repeat ? v - std::floor(v) : std::clamp(v, 0.0f, 1.0f);
        };
        // The texel and its four neighbours, so filtering and rounding at a picture's own outline do not
        // count.
        const int tx = std::clamp(static_cast<int>(wrap(uv.x) * tex.width()), 0, tex.width() - 1);
        // A coordinate held at 1.0 would index one past the end: with a height of 64 it gives 64,
        // which is pulled back to 63.
        const int ty = std::clamp(static_cast<int>(wrap(uv.y) * tex.height()), 0, tex.height() - 1);
        const bool repeat = tex.wrapMode == engine::WrapMode::Repeat;
        // Neighbours step over the edge by at most one, so adding size once is enough: with 64
        // texels, -1 becomes 63 and 64 becomes 0.
        auto texel = [&](int v, int size) { return repeat ? (v + size) % size : std::clamp(v, 0, size - 1); };
        float alpha = 1;
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            alpha =
                std::min(alpha, tex.getPixel(texel(tx + dx, tex.width()), texel(ty + dy, tex.height())).a);
        alpha *= m.color.a;
        if (colors.size() == mesh.vertices().size())
            alpha *= colors[static_cast<size_t>(a)].a * wa + colors[static_cast<size_t>(b)].a * wb +
                     colors[static_cast<size_t>(c)].a * wc;
        return alpha;
    }

    static constexpr uint8_t kAll = 0x1f;  // all five samples
    std::vector<uint8_t> mask_;
};

// The tolerance allows about five steps of an 8-bit channel (5/255 is just under 0.02). Alpha is
// not compared, as the picture is read back as RGB24.
bool isBackground(const engine::Color& c) {
    return std::fabs(c.r - kBackground.r) < 0.02f && std::fabs(c.g - kBackground.g) < 0.02f &&
           std::fabs(c.b - kBackground.b) < 0.02f;
}

class GroundGolden : public ::testing::TestWithParam<GroundScene> {};

// The ground alone (its layer), over a magenta clear colour: no clear pixel shows inside a fill or where
// two edge-strip segments meet, and the first view matches its golden picture.
TEST_P(GroundGolden, NoBackgroundInsideTheGround) {
    testsupport::GameWorld world({.name = "ground_golden", .renderSystem = true});
    ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(kW, kH));
    const GroundScene& c = GetParam();
    engine::LoadOp op = engine::Scenes::load(c.scene);
    world.headless().runFrames(2);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    std::vector<game::Tarn2DT_PathTerrain*> terrains = engine::findAll<game::Tarn2DT_PathTerrain>();
    ASSERT_FALSE(terrains.empty());

    engine::SceneObject* holder = engine::createObject("Ground camera");
    auto* cam = holder->add<engine::Camera>();
    cam->orthographic = true;
    // Layer 10 gives the mask 1024, so objects on other layers are not drawn and cannot hide a
    // hole.
    cam->cullingMask = 1 << kGroundLayer;
    cam->backgroundColor = kBackground;
    cam->targetTexture = engine::RenderTarget::acquireTemporary(kW, kH);
    for (const Shot& shot : c.shots) {
        holder->transform().setPosition({shot.x, shot.y, -10});
        cam->orthographicSize = shot.size;
        engine::Camera::render(cam);
        auto picture = engine::Texture2D::create(kW, kH, engine::TextureFormat::RGB24);
        ASSERT_TRUE(picture->readPixels(cam->targetTexture.get(), {0, 0, kW, kH}, 0, 0));

        // A new mask for each view, since the projected triangles depend on where the camera
        // stands now.
        Coverage coverage;
        for (const game::Tarn2DT_PathTerrain* t : terrains) coverage.add(*cam, *t);
        int checked = 0, holes = 0;
        std::ostringstream where;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!coverage.inside(x, y)) continue;
                ++checked;
                if (!isBackground(picture->getPixel(x, y))) continue;
                // Every hole is counted, but only the first eight positions go into the message.
                if (++holes <= 8) where << " (" << x << ", " << y << ")";
            }
        // Without this a view that misses the terrain would pass with no holes. The limit is 640 *
        // 360 / 20 = 11520 pixels, five percent of the picture.
        EXPECT_GT(checked, kW * kH / 20) << "the view at x " << shot.x << " shows little ground";
        EXPECT_EQ(holes, 0) << checked << " ground pixels at x " << shot.x << ", background at"
                            << where.str();
        if (shot.golden) {
            const std::string problem = engine::test::compareGolden(*picture, shot.golden);
            EXPECT_TRUE(problem.empty()) << problem;
        }
    }
    engine::RenderTarget::release(cam->targetTexture);
}

// The scene name becomes the test name suffix, so it has to be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, GroundGolden,
                         ::testing::Values(GroundScene{"terrain_gallery",
                                                       {{-2, -12, 32, "terrain_gallery"},
                                                        {-2, -22, 6, nullptr},
                                                        {16, -22, 6, nullptr},
                                                        {-40, 14, 6, nullptr}}},
                                           GroundScene{"level_hills",
                                                       {{-110, 0, 6, nullptr},
                                                        {-60, 4, 8, nullptr},
                                                        {0, 4, 8, "level_hills"},
                                                        {60, 4, 8, nullptr},
                                                        {120, 4, 8, nullptr}}}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace contenttest
