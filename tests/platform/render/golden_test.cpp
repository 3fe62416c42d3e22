/*
 * Renders two fixed scenes with the offscreen backend at 320x180 and compares each captured screen
 * with a stored picture. The first scene puts a mesh, grouped sprites, a tiled line, a trail and a
 * GUI overlay into one shot, so their order and blending are checked together; the second places
 * rendered text lines in five scripts. Both tests select the offscreen backend before they run
 * frames, because the capture needs real pixels. All sizes and positions are fixed, so a change to
 * any of them also calls for new golden pictures.
 */
#include "tests/platform/render/golden.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gui_overlay.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_group.h"
#include "platform/render/text/text.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Cells are 4 texels wide, giving a 2x2 board. Texel (0, 0) has an even cell sum and so takes b,
// while (4, 0) takes a. Repeat lets coordinates outside 0..1 tile the board.
std::shared_ptr<Texture2D> checker(const std::string& name, Color a, Color b) {
    auto t = Texture2D::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->setPixel(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    t->name = name;
    t->wrapMode = WrapMode::Repeat;
    t->filterMode = FilterMode::Point;
    return t;
}

// The centre 7.5 lies midway between texels 7 and 8. Texel (1, 7) is about 6.5 away and is filled;
// (0, 7) is about 7.52 away and stays clear, so a clear border of one texel surrounds the disc.
std::shared_ptr<Texture2D> disc(const std::string& name, Color c) {
    auto t = Texture2D::create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t->setPixel(x, y, std::hypot(x - 7.5f, y - 7.5f) < 7.5f ? c : Color::clear());
    t->name = name;
    t->filterMode = FilterMode::Point;
    return t;
}

class OverlayFade : public ComponentT<OverlayFade> {
   public:
    std::shared_ptr<Texture2D> white = Texture2D::solid(1, 1, Color::white());
    // Covers the right quarter of the screen. Its left edge at pixel 240 is world x (240 - 160) /
    // 100 = 0.8, so the end of the rope and the later part of the trail lie under the fade.
    void onGui() override { gui::drawTexture({240, 0, 80, 180}, white, Color(1, 1, 1, 0.5f)); }
};

// 320x180 at 100 pixels per world unit.
Camera* pixelCamera(test::RenderFixture& fx) {
    Camera* cam = fx.camera();
    cam->orthographicSize = 0.9f;
    cam->backgroundColor = Color(0.6f, 0.8f, 1, 1);
    return cam;
}

TEST(Golden, Scene) {
    test::RenderFixture fx(320, 180);
    ASSERT_TRUE(fx.rs().useOffscreenBackend(320, 180));
    pixelCamera(fx);

    // Ground: a repeating checker, two tiles per unit, under vertex colours.
    SceneObject* ground = createObject("ground");
    auto mesh = Mesh::create("ground");
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    std::vector<int> tri;
    for (int i = 0; i <= 8; ++i) {
        float x = -1.6f + i * 0.4f, top = -0.45f + 0.12f * std::sin(x * 3);
        // Each column adds its top vertex first, so column i owns vertices 2i (top) and 2i + 1
        // (bottom). The triangle indices below depend on this order.
        for (float y : {top, -0.9f}) {
            v.push_back({x, y, 0});
            uv.push_back({x * 2, y * 2});
            // The exact float comparison works because y is a copy of top, and top stays between
            // -0.57 and -0.33, so it cannot equal -0.9.
            col.push_back(y == top ? Color(1, 1, 0.6f, 1) : Color(0.8f, 0.3f + 0.05f * i, 0.2f, 1));
        }
        // Joins this column to the previous one, hence nothing for i = 0. For i = 1 the triangles
        // are 0, 1, 2 and 2, 1, 3.
        if (i > 0) tri.insert(tri.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
    }
    mesh->setVertices(v);
    mesh->setUv(uv);
    mesh->setColors(col);
    mesh->setTriangles(tri);
    mesh->recalculateBounds();
    ground->add<MeshHolder>()->mesh = mesh;
    auto groundMat = Material::create("Unlit/Transparent", "ground");
    groundMat->mainTexture = checker("checker", Color::white(), Color(0.5f, 0.7f, 0.4f, 1));
    ground->add<MeshRenderer>()->materials = {groundMat};

    // A car: two see-through sprites in a group, drawn whole under a loose sprite of a higher order.
    SceneObject* car = createObject("car");
    car->transform().setPosition({-0.7f, 0.1f, 0});
    car->add<SortingGroup>()->sortingOrder = 5;
    auto* body = fx.sprite("body", {-0.7f, 0.1f, 0}, 1, car);
    body->sprite = Sprite::whole(disc("body", Color(0.9f, 0.1f, 0.1f, 1)), 30);
    body->color = Color(1, 1, 1, 0.7f);
    // Order 0 puts the wheel beneath the body's order 1. The sun's 6 is compared with the group's
    // 5, not with these inner orders.
    auto* wheel = fx.sprite("wheel", {-0.55f, 0, 0}, 0, car);
    wheel->sprite = Sprite::whole(disc("wheel", Color(0.1f, 0.1f, 0.1f, 1)), 50);
    auto* sun = fx.sprite("sun", {-0.45f, 0.25f, 0}, 6);
    sun->sprite = Sprite::whole(disc("sun", Color(1, 0.85f, 0, 1)), 40);
    sun->color = Color(1, 1, 1, 0.6f);

    // A rope: a tiled line, four tiles per unit.
    auto* rope = createObject("rope")->add<LineRenderer>();
    rope->setPositions({{-1.5f, 0.75f, 0}, {-0.3f, 0.55f, 0}, {0.9f, 0.75f, 0}});
    rope->startWidth = 0.08f;
    rope->endWidth = 0.04f;
    rope->textureMode = LineTextureMode::Tile;
    auto ropeMat = Material::create("Unlit/Transparent", "rope");
    ropeMat->mainTexture = checker("rope", Color(0.5f, 0.3f, 0.1f, 1), Color(0.9f, 0.8f, 0.5f, 1));
    ropeMat->mainTextureScale = {4, 1};
    rope->material = ropeMat;

    // A trail behind an object moved frame by frame.
    SceneObject* comet = createObject("comet");
    auto* trail = comet->add<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = 0.12f;
    trail->endWidth = 0.02f;
    trail->startColor = Color(1, 1, 1, 1);
    trail->endColor = Color(0.2f, 0.4f, 1, 0.2f);
    createObject("fade")->add<OverlayFade>();
    // One frame runs after each of the 13 positions so that the trail can pick up every one of
    // them. Setting them all before a single frame would leave only the last. The path runs from x
    // = 0.2 to 1.4.
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.f;
        comet->transform().setPosition({0.2f + 1.2f * t, 0.1f + 0.3f * std::sin(t * 6), 0});
        fx.headless.runFrames(1);
    }
    auto shot = fx.rs().captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(test::compareGolden(*shot, "scene"), "");
}

TEST(Golden, TextInFiveScripts) {
    test::RenderFixture fx(320, 180);
    ASSERT_TRUE(fx.rs().useOffscreenBackend(320, 180));
    pixelCamera(fx)->backgroundColor = Color::white();
    const std::pair<const char*, const char*> lines[] = {{"en", "Hello, world"},
                                                         {"zh-CN", "你好，世界"},
                                                         {"ar", "مرحبا بالعالم"},
                                                         {"th", "สวัสดีชาวโลก"},
                                                         {"hi", "नमस्ते दुनिया"}};
    int top = 8;
    for (auto [lang, words] : lines) {
        text::TextStyle st;
        st.size = 22;
        st.language = lang;
        st.color = Color(0.1f, 0.1f, 0.3f, 1);
        auto tex = text::render(words, st);
        ASSERT_NE(tex, nullptr);
        // Bottom-left pivot on whole pixels: one texel per screen pixel.
        auto* s = createObject(words)->add<SpriteRenderer>();
        s->sprite = Sprite::create(tex, {0, 0, float(tex->width()), float(tex->height())}, {0, 0}, 100);
        // Turns a pixel position measured from the top left into world units around the screen
        // centre. With top = 8 and a texture 30 high, y is (180 - 8 - 30 - 90) / 100 = 0.52; the
        // upper edge is then at 0.82, 8 pixels below the screen's top at 0.9.
        s->transform().setPosition({(10 - 160) / 100.f, (180 - top - tex->height() - 90) / 100.f, 0});
        top += 34;
    }
    fx.headless.runFrames(1);
    auto shot = fx.rs().captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(test::compareGolden(*shot, "text"), "");
}

}  // namespace
