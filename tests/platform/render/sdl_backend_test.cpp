/*
 * Checks how the SDL backend turns draw lists into draw calls: neighbouring items with equal
 * texture, blend mode and clip join into one call, and the order of drawing is kept. Each quad
 * becomes an item of its own, so any merging seen in the call count happens in the backend. A
 * frame is begun before each draw.
 */
#include "platform/render/sdl_backend.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"

using namespace engine;

namespace {

// Adds a 4x4 pixel square at the top of the target, with the texture stretched over it once. The
// corners go around the square, so the two triangles share the diagonal from corner 0 to corner 2.
// Their indices count from the item's own first vertex.
void quad(DrawList& list, const Texture2D* tex, BlendMode blend, float x, ClipRect clip = {}) {
    list.begin(DrawKind::Sprite, tex, blend, clip);
    for (auto [dx, dy] : {std::pair{0.f, 0.f}, {0.f, 4.f}, {4.f, 4.f}, {4.f, 0.f}}) {
        DrawVertex v;
        v.x = x + dx, v.y = dy, v.u = dx / 4, v.v = dy / 4;
        list.addVertex(v);
    }
    list.addTriangle(0, 1, 2);
    list.addTriangle(0, 2, 3);
    list.end();
}

TEST(SdlBackend, MergesNeighboursWithTheSameStateAndKeepsTheOrder) {
    auto backend = SdlBackend::offscreen(32, 8);
    ASSERT_NE(backend, nullptr);
    auto red = Texture2D::solid(2, 2, Color(1, 0, 0, 1));
    auto blue = Texture2D::solid(2, 2, Color(0, 0, 1, 1));
    struct Case {
        const char* name;
        int calls;
        // A plain function pointer, so the lambdas cannot capture and get the textures as
        // arguments.
        void (*build)(DrawList&, const Texture2D*, const Texture2D*);
    };
    const Case cases[] = {
        {"same texture and blend merge", 1,
         [](DrawList& l, const Texture2D* r, const Texture2D*) {
             quad(l, r, BlendMode::Blend, 0);
             quad(l, r, BlendMode::Blend, 4);
             quad(l, r, BlendMode::Blend, 8);
         }},
        {"a texture between splits the run", 3,
         [](DrawList& l, const Texture2D* r, const Texture2D* b) {
             quad(l, r, BlendMode::Blend, 0);
             quad(l, b, BlendMode::Blend, 4);
             quad(l, r, BlendMode::Blend, 8);
         }},
        {"blend mode and clip split", 3,
         [](DrawList& l, const Texture2D* r, const Texture2D*) {
             quad(l, r, BlendMode::Blend, 0);
             quad(l, r, BlendMode::Add, 4);
             quad(l, r, BlendMode::Add, 8, {0, 0, 16, 8, true});
         }},
    };
    for (const auto& c : cases) {
        DrawList list;
        c.build(list, red.get(), blue.get());
        backend->beginFrame(32, 8);
        backend->draw(list, {0, 0, 32, 8});
        EXPECT_EQ(backend->lastDrawCalls(), c.calls) << c.name;
    }
    // Never reordered: the later blue quad covers the red one where they overlap.
    DrawList list;
    quad(list, red.get(), BlendMode::Blend, 0);
    quad(list, blue.get(), BlendMode::Blend, 2);
    backend->beginFrame(32, 8);
    backend->draw(list, {0, 0, 32, 8});
    std::vector<Color32> px;
    // Red covers x 0 to 4 and blue 2 to 6, so x = 3 lies in both. Row 5 from the bottom of 8 is
    // row 2 from the top, inside the quads.
    ASSERT_TRUE(backend->readPixels(nullptr, 3, 5, 1, 1, px));  // bottom-left origin: row 5 from the bottom
    EXPECT_EQ(px[0], Color32(0, 0, 255));
}

}  // namespace
