/*
 * Draws its textures pixel by pixel and assembles a whole scene from them in code. buildRenderDemo
 * sets the sorting layers, then replaces the loaded scenes with one whose objects are created
 * inside the callback. The dot texture is shared by the wheels, the bubbles and the mover. After
 * that DemoMover alone changes anything per frame, which gives the trail its movement.
 */
#include "app/render_demo.h"

#include <cmath>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/text.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace app {
namespace {

using namespace engine;

// Makes a square of cells × cellPx pixels a side. With checker(2, 8) that is 16 pixels: pixel (0,
// 0) has cell sum 0 and is green, pixel (8, 0) has sum 1 and is near white. The cell count should
// be even, or two cells of one colour meet where the texture repeats.
std::shared_ptr<Texture2D> checker(int cells, int cellPx) {
    auto t = Texture2D::create(cells * cellPx, cells * cellPx);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            t->setPixel(
                x, y,
                ((x / cellPx + y / cellPx) % 2) ? Color(0.95f, 0.95f, 0.95f) : Color(0.35f, 0.55f, 0.3f));
    t->name = "checker";
    t->wrapMode = WrapMode::Repeat;
    t->filterMode = FilterMode::Point;
    t->apply();
    return t;
}

std::shared_ptr<Texture2D> dot(int size) {
    auto t = Texture2D::create(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the middle of the texture, in radii. At size 64
            // the corner pixel gives about 1.39, so its alpha is 0; the middle pixels give about
            // 0.02, so theirs is almost 1.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            t->setPixel(x, y, Color(1, 1, 1, d < 1 ? 1 - d * d : 0));
        }
    t->name = "dot";
    t->apply();
    return t;
}

std::shared_ptr<Texture2D> gradient(int w, int h) {
    auto t = Texture2D::create(w, h);
    // Red rises and blue falls along x, while alpha climbs with y from 0.5 to just under 1: 0.98
    // in the top row of a 32-pixel height. The float factor comes before the division by h, so y /
    // h isn't cut to a whole number.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, Color(float(x) / w, 0.3f, 1 - float(x) / w, 0.5f + 0.5f * y / h));
    t->name = "gradient";
    t->wrapMode = WrapMode::Repeat;
    t->apply();
    return t;
}

// Moves its object round a circle.
class DemoMover : public ComponentT<DemoMover> {
   public:
    // The position is worked out from the clock rather than added to, so frame rate doesn't alter
    // the path. x swings between 2 and 5 and y between 0.3 and 2.7, with three swings in y to
    // every two in x.
    void onFrame() override {
        float t = static_cast<float>(Time::now());
        transform().setPosition({3.5f + 1.5f * std::cos(t * 2), 1.5f + 1.2f * std::sin(t * 3), 0});
    }
};

}  // namespace

void buildRenderDemo() {
    // Names the layers that the ground ("Background") and the texts ("UI") are put on below.
    SortingLayers::current().set({"Background", "Default", "Foreground", "UI"});
    World::current().replaceScenes("render_demo", -1, [](Scene&) {
        SceneObject* cam = createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        auto* c = cam->add<Camera>();
        c->orthographic = true;
        c->orthographicSize = 5;
        c->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);

        // A strip of ground: vertex colours and a texture repeating every world unit.
        SceneObject* ground = createObject("Ground");
        auto mesh = Mesh::create("ground strip");
        std::vector<Vec3> v;
        std::vector<Vec2> uv;
        std::vector<Color> col;
        std::vector<int> tri;
        // 32 segments need 33 columns, hence the <=. Columns are 18 / 32 = 0.5625 apart, from x =
        // -9 to x = 9.
        for (int i = 0; i <= 32; ++i) {
            float x = -9 + i * 18.f / 32;
            float top = -2.5f + 0.6f * std::sin(x * 0.8f);
            // Each column adds its top vertex and then its bottom one, so tops have even indices
            // and bottoms odd. Texture coordinates and colours must be pushed in the same order,
            // as they belong to vertices by index.
            v.push_back({x, top, 0});
            v.push_back({x, -5, 0});
            uv.push_back({x, top});
            uv.push_back({x, -5});
            col.push_back(Color(1, 1, 1, 1));
            col.push_back(Color(0.4f + 0.02f * i, 0.3f, 0.2f, 1));
            if (i > 0) {
                // The first column has no left neighbour to join. At i = 2, a is 2, and the quad
                // of vertices 2 to 5 becomes triangles 2-3-4 and 4-3-5.
                int a = 2 * (i - 1);
                tri.insert(tri.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
            }
        }
        // By now there are 66 vertices, coordinates and colours, and 32 × 6 = 192 indices. The
        // bounds are recalculated last, once the vertices are in.
        mesh->setVertices(v);
        mesh->setUv(uv);
        mesh->setColors(col);
        mesh->setTriangles(tri);
        mesh->recalculateBounds();
        ground->add<MeshHolder>()->mesh = mesh;
        auto* mr = ground->add<MeshRenderer>();
        auto groundMat = Material::create("Unlit/Transparent", "ground");
        groundMat->mainTexture = checker(2, 8);
        groundMat->mainTextureScale = {0.5f, 0.5f};
        mr->materials = {groundMat};
        mr->sortingLayerName = "Background";

        // A car-like group of sprites.
        auto dotTex = dot(64);
        auto gradTex = gradient(64, 32);
        SceneObject* car = createObject("Car");
        car->transform().setPosition({-4, 0.5f, 0});
        car->add<SortingGroup>()->sortingOrder = 10;
        auto body = createObject("Body", car)->add<SpriteRenderer>();
        // The rectangle takes in the whole 64 × 32 gradient, so it has to change along with the
        // texture size above.
        body->sprite = Sprite::create(gradTex, {0, 0, 64, 32}, {0.5f, 0.5f}, 20);
        for (int k = 0; k < 2; ++k) {
            SceneObject* w = createObject(k ? "Wheel R" : "Wheel L", car);
            // Relative to the car at x = -4, which puts the wheels at x = -5.1 and x = -2.9.
            w->transform().setLocalPosition({k ? 1.1f : -1.1f, -0.8f, 0});
            auto* s = w->add<SpriteRenderer>();
            s->sprite = Sprite::whole(dotTex, 64);
            s->color = Color(0.15f, 0.15f, 0.2f, 1);
            s->sortingOrder = 1;
        }
        // From k = 0 to 4, x goes from -1.5 to 2.1, green from 0.6 down to 0.2 and alpha from 0.3
        // up to 0.9.
        for (int k = 0; k < 5; ++k) {
            auto* s = createObject("Bubble " + std::to_string(k))->add<SpriteRenderer>();
            s->transform().setPosition({-1.5f + k * 0.9f, 2.8f, 0});
            s->sprite = Sprite::whole(dotTex, 100);
            s->color = Color(1, 0.6f - 0.1f * k, 0.2f, 0.3f + 0.15f * k);
        }

        // A line with a tiled texture.
        auto* line = createObject("Rope")->add<LineRenderer>();
        line->setPositions({{-8, 4, 0}, {-5, 3, 0}, {-2, 4.2f, 0}, {1, 3.4f, 0}});
        line->startWidth = 0.3f;
        line->endWidth = 0.15f;
        line->textureMode = LineTextureMode::Tile;
        auto ropeMat = Material::create("Unlit/Transparent", "rope");
        ropeMat->mainTexture = checker(2, 4);
        ropeMat->mainTextureScale = {2, 1};
        line->material = ropeMat;

        // A trail on a moving object.
        SceneObject* mover = createObject("Mover");
        mover->add<DemoMover>();
        auto* ms = mover->add<SpriteRenderer>();
        ms->sprite = Sprite::whole(dotTex, 120);
        ms->sortingOrder = 5;
        auto* trail = mover->add<TrailRenderer>();
        trail->time = 1.2f;
        trail->startWidth = 0.4f;
        trail->startColor = Color(1, 0.9f, 0.2f, 1);
        // Alpha 0 at the end lets the tail fade out instead of stopping at a hard edge.
        trail->endColor = Color(1, 0.2f, 0.1f, 0);

        // One text per script.
        const char* samples[] = {"Hello", "Привет", "Γειά",     "مرحبا 123", "שלום",      "สวัสดี",
                                 "नमस्ते",  "你好",   "ひらがな", "カタカナ",  "안녕하세요"};
        // Paired with samples by index, so both lists need the same order and the 11 entries the
        // loop counts on. The Greek and Hebrew samples are rendered with "en".
        const char* langs[] = {"en", "ru", "en", "ar", "en", "th", "hi", "zh-CN", "ja", "ja", "ko"};
        for (int k = 0; k < 11; ++k) {
            text::TextStyle st;
            st.size = 26;
            st.language = langs[k];
            st.color = Color(0.1f, 0.1f, 0.25f, 1);
            auto tex = text::render(samples[k], st);
            auto* s = createObject(std::string("Text ") + samples[k])->add<SpriteRenderer>();
            // Stacks the texts in one column, from y = 4.2 for the first down to y = -2 for the
            // eleventh.
            s->transform().setPosition({6.5f, 4.2f - k * 0.62f, 0});
            s->sprite = Sprite::whole(tex, 100);
            s->sortingLayerName = "UI";
        }
    });
}

}  // namespace app
