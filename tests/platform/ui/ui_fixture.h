/*
 * Sets up a headless engine with a UI root, its camera and an event camera, and places widgets for
 * tests by screen pixel. A test builds a UiWorld or derives from UiFixture, adds widgets with
 * widgetAt, hangs a PointerLog on them with logOn, feeds touches to the host and runs frames. Logs
 * made by logOn write to one shared list, which therefore shows the order of notifications across
 * objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/headless.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/pointer.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace engine::ui::testing {

// Objects, cameras and event masks have to agree on this layer; its mask bit is 1 << 5 = 32.
inline constexpr int kUiLayer = 5;

// Logs every pointer notification of its object as "<object> <event> <touch id>".
class PointerLog : public ComponentT<PointerLog>, public PointerHandler {
   public:
    // Not owned; while it is null, notifications are dropped. Press, release and click carry the
    // touch id, and drop the name of the dragged object; the rest log the bare event.
    std::vector<std::string>* log = nullptr;
    bool basedOnDeltaInDrag = false;

    void onPress(bool down) override {
        if (down) return add("press " + std::to_string(current().touchId));
        const Touch* t = current().touch;
        // "Over" means that the touch is still on the object it pressed. Without a current touch
        // the release counts as "off".
        bool over = t && t->current.get() == t->pressed.get();
        add(std::string("release ") + std::to_string(current().touchId) + (over ? " over" : " off"));
    }
    void onClick() override { add("click " + std::to_string(current().touchId)); }
    void onDragStart() override { add("dragstart"); }
    void onDrag(Vec2) override {
        add("drag");
        if (basedOnDeltaInDrag && current().touch)
            current().touch->clickNotification = ClickNotification::BasedOnDelta;
    }
    void onDragEnd() override { add("dragend"); }
    void onDrop(SceneObject* dragged) override {
        add("drop " + (dragged ? dragged->name() : std::string("-")));
    }
    void onScroll(Vec2) override { add("scroll"); }

   private:
    void add(const std::string& s) {
        if (log) log->push_back(object().name() + " " + s);
    }
};

// A screen (1280x720 unless told) with a UI root (1536 units high) whose orthographic camera (size 7.68)
// takes events.
class UiWorld {
   public:
    explicit UiWorld(int width = 1280, int height = 720) {
        EngineOptions o;
        o.device.screenWidth = width;
        o.device.screenHeight = height;
        // The host comes first, since makeRoot creates its objects in the host's world.
        host = std::make_unique<Headless>(o);
        root = makeRoot("UI Root", 0);
    }

    // A root with its camera at the given depth.
    Root* makeRoot(const std::string& name, float depth, int layer = kUiLayer) {
        SceneObject* r = host->world().createObject(name);
        r->setLayer(layer);
        SceneObject* camObj = host->world().createObject(name + " Camera", r);
        camObj->setLayer(layer);
        Camera* cam = camObj->add<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 7.68f;
        cam->cullingMask = 1 << layer;
        cam->depth = depth;
        // A root at depth 0 clears the picture. One at another depth clears depth alone, so it
        // draws over what is already there.
        cam->clearFlags = depth == 0 ? ClearFlags::SolidColor : ClearFlags::DepthOnly;
        camObj->add<EventCamera>()->eventMask = 1u << layer;
        Root* root = r->add<Root>();
        root->fit();
        return root;
    }

    // Screen pixels (bottom-left origin) to UI units of the fixture root (centre origin).
    Vec2 toUi(Vec2 px) const {
        // On a 720-pixel screen k is 2.133: pixel (640, 360) becomes (0, 0) and pixel (0, 0)
        // becomes about (-1365, -768).
        float k = 1536.f / static_cast<float>(Device::screenHeight());
        return {(px.x - Device::screenWidth() * 0.5f) * k, (px.y - Device::screenHeight() * 0.5f) * k};
    }

    // A widget with a hit box, centred at a screen point, sized in pixels.
    template <class W = Widget>
    W* widgetAt(const std::string& name, Vec2 centrePx, Vec2 sizePx, SceneObject* parent = nullptr) {
        SceneObject* o = host->world().createObject(name, parent ? parent : &root->object());
        o->setLayer(kUiLayer);
        Vec2 c = toUi(centrePx);
        // Set as a world position, so a parent away from the centre does not shift the widget.
        Vec3 world = root->transform().toWorldPoint({c.x, c.y, 0});
        o->transform().setPosition(world);
        W* w = o->add<W>();
        float k = 1536.f / static_cast<float>(Device::screenHeight());
        w->setSize(sizePx.x * k, sizePx.y * k);
        o->add<BoxCollider>();
        // Comes after setSize and after the collider is added, because it fits the one to the
        // other.
        w->resizeCollider();
        return w;
    }

    PointerLog* logOn(Component* c) {
        auto* l = c->object().add<PointerLog>();
        l->log = &events;
        return l;
    }

    void frames(int n = 1) { host->runFrames(n); }

    std::unique_ptr<Headless> host;
    Root* root = nullptr;
    std::vector<std::string> events;
};

// GoogleTest builds a new fixture object for each test, so no test sees the widgets or events of
// another.
class UiFixture : public ::testing::Test, public UiWorld {};

}  // namespace engine::ui::testing
