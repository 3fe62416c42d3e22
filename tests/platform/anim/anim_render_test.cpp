/*
 * Checks the geometry that the particle and skeleton renderers hand on, by reading bounds and draw
 * lists instead of pixels. Particles are emitted and stepped first, then compared with the quads
 * built for an orthographic camera; skeleton bounds are read straight after the parts are placed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim_test_support.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

Camera* makeCamera() {
    SceneObject* o = createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 0, -10});
    auto* c = o->add<Camera>();
    // Orthographic, so a quad's size on screen doesn't depend on its depth and width can be
    // compared with height.
    c->orthographic = true;
    return c;
}

TEST(AnimRender, ParticlesAreCameraFacingQuadsInsideTheirBounds) {
    animtest::Frames f;
    Camera* camera = makeCamera();
    ParticleSystem* s = createObject("Sparks")->add<ParticleSystem>();
    auto* r = s->object().add<ParticleRenderer>();
    EXPECT_EQ(r->worldBounds().center, s->transform().position());  // the emitter point when empty
    // With no continuous rate, the burst of 3 at time 0 is the only source, which makes the
    // particle count exact.
    s->emission.rateOverTime = 0;
    s->emission.bursts = {{0, 3}};
    s->startSize = 0.5f;
    s->startSpeed = 2;
    s->transform().setLocalEuler({30, 60, 0});  // tilted: the quads still face the camera
    f.run(2);
    ASSERT_EQ(s->particleCount(), 3);

    Bounds b = r->worldBounds();
    for (const Particle& p : s->particles()) {
        Vec3 w = s->worldPosition(p);
        // Size 0.5 reaches 0.25 to each side; 0.2499 stays just inside, so rounding at the edge
        // can't fail the test.
        EXPECT_TRUE(b.contains(w + Vec3{0.2499f, 0.2499f, 0}));  // grown by half the size each side
        EXPECT_TRUE(b.contains(w - Vec3{0.2499f, 0.2499f, 0}));
    }

    const DrawList& list = RenderSystem::current().buildCameraList(*camera);
    int particles = 0;
    for (const DrawItem& it : list.items()) {
        if (it.kind != DrawKind::Particle) continue;
        ++particles;
        // Three quads in one item: 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
        EXPECT_EQ(it.vertexCount, 12u);
        EXPECT_EQ(it.indexCount, 18u);
        EXPECT_EQ(it.material, ParticleRenderer::defaultMaterial().get());
        const DrawVertex* v = &list.vertices()[it.firstVertex];
        for (int q = 0; q < 3; ++q, v += 4) {
            // Width must equal height. The conditional takes the absolute value of the height, so
            // the check holds whether y grows up or down on screen.
            EXPECT_NEAR(v[1].x - v[0].x, v[3].y - v[0].y < 0 ? v[0].y - v[3].y : v[3].y - v[0].y, 1e-3);
            EXPECT_NEAR(v[1].y, v[0].y, 1e-3);  // axis-aligned on screen
        }
    }
    // All particles of a system share one draw item; one item for each particle would give 3 here.
    EXPECT_EQ(particles, 1);
}

TEST(AnimRender, SkeletonsGetARendererBoundingTheirParts) {
    animtest::Frames f;
    SceneObject* root = createObject("Button");
    auto sprite = Sprite::create(Texture2D::solid(100, 100, Color::white()), Rect{0, 0, 100, 100});
    for (float x : {-2.f, 3.f}) {
        SceneObject* part = createObject("part", root);
        part->transform().setLocalPosition({x, 1, 0});
        part->add<SpriteRenderer>()->sprite = sprite;
    }
    // Only the animation is added; the renderer looked up next must come along with it.
    root->add<SkeletonAnimation>();
    auto* r = root->get<SkeletonRenderer>();
    ASSERT_NE(r, nullptr);
    Bounds b = r->worldBounds();
    // The 100-pixel sprite is 1 unit wide, so the parts at x = -2 and 3 reach from -2.5 to 3.5,
    // and at y = 1 up to 1.5.
    EXPECT_NEAR(b.min().x, -2.5f, 1e-5);
    EXPECT_NEAR(b.max().x, 3.5f, 1e-5);
    EXPECT_NEAR(b.max().y, 1.5f, 1e-5);
}

}  // namespace
