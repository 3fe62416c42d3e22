/*
 * Sets up a headless engine with frame recording and offers short helpers that create cameras,
 * sprites and named textures for render tests. The fixture owns the engine, so it must outlive
 * every object a test makes through it; frames are run through its headless member and then read
 * back from the recorder.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace engine::test {

// A headless engine at 1280x720 with recording on.
struct RenderFixture {
    // The member is built before the body runs, so the body finds a current RenderSystem.
    explicit RenderFixture(int w = 1280, int h = 720) : headless(options(w, h)) {
        RenderSystem::current().recorder().setEnabled(true);
    }
    static EngineOptions options(int w, int h) {
        EngineOptions o;
        o.device.screenWidth = w;
        o.device.screenHeight = h;
        return o;
    }
    RenderSystem& rs() { return RenderSystem::current(); }

    // The name matters: recorded items report their texture by it, and tests compare that text.
    static std::shared_ptr<Texture2D> texture(const std::string& name, const Color& c = Color::white(),
                                              int w = 4, int h = 4) {
        auto t = Texture2D::solid(w, h, c);
        t->name = name;
        return t;
    }
    Camera* camera(const std::string& name = "Camera", bool orthographic = true, Vec3 at = {0, 0, -10}) {
        SceneObject* o = createObject(name);
        o->setTag("MainCamera");
        o->transform().setPosition(at);
        auto* c = o->add<Camera>();
        c->orthographic = orthographic;
        return c;
    }
    SpriteRenderer* sprite(const std::string& name, Vec3 at = {}, int order = 0,
                           SceneObject* parent = nullptr) {
        SceneObject* o = createObject(name, parent);
        // Set after the parent is attached, and as a world position, so at does not depend on
        // where the parent stands.
        o->transform().setPosition(at);
        auto* s = o->add<SpriteRenderer>();
        // 4 texels at 4 per unit make a sprite of one unit square.
        s->sprite = Sprite::whole(texture(name + " texture"), 4);
        s->sortingOrder = order;
        return s;
    }
    // Items of the newest frame's first camera, by object name.
    std::vector<std::string> drawnObjects(size_t cameraIndex = 0) {
        const RecordedFrame* f = rs().recorder().last();
        // Gives an empty list when no frame was recorded or the camera index is out of range.
        if (!f || f->cameras.size() <= cameraIndex) return {};
        return f->cameras[cameraIndex].objectOrder();
    }

    Headless headless;
};

}  // namespace engine::test
