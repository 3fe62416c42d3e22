/*
 * Scales a UI root so that its manualHeight units fill the UI camera's height, and reports the
 * screen in UI units and world corners. pixelsPerUnit relates device pixels to units, contentSize
 * divides the screen by it, and fit turns the result into the local scale. Both fit and
 * screenCorners depend on uiCamera, which caches the camera it finds.
 */
#include "platform/ui/root.h"

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_batch.h"

namespace engine::ui {
namespace {
constexpr float kDefaultHeight = 1536;
}

std::vector<Root*> Root::list() {
    std::vector<Root*> out;
    for (Root* r : World::current().findAll<Root>())
        if (r->enabled()) out.push_back(r);
    return out;
}

Root* Root::of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Root* r : t->object().getAll<Root>())
            if (r->enabled()) return r;
    return nullptr;
}

float Root::pixelsPerUnit() const {
    float h = manualHeight > 0 ? manualHeight : kDefaultHeight;
    // A screen 768 pixels high with 1536 units gives 0.5. The minimum of one pixel keeps the
    // result above zero, since contentSize divides by it.
    return static_cast<float>(std::max(1, Device::screenHeight())) / h;
}

Vec2 Root::contentSize() const {
    float ppu = pixelsPerUnit();
    return {static_cast<float>(std::max(0, Device::screenWidth())) / ppu,
            static_cast<float>(std::max(1, Device::screenHeight())) / ppu};
}

// The cached camera is used while it is active, enabled and still under this root; otherwise the
// children are searched again and the first enabled camera is cached.
Camera* Root::uiCamera() const {
    if (Camera* c = camera_.get(); c && c->isActiveAndEnabled()) {
        for (const Transform* t = &c->transform(); t; t = t->parent())
            if (&t->object() == &object()) return c;  // still below the root
    }
    camera_.reset();
    for (Camera* c : object().getAllInChildren<Camera>())
        if (c->enabled()) {
            camera_ = c;
            return c;
        }
    return nullptr;
}

std::array<Vec3, 4> Root::screenCorners() const {
    const Transform& t = object().transform();
    if (Camera* cam = uiCamera()) {
        Vec3 forward = cam->transform().forward();
        // Distance from the camera to the root along the view direction, so the viewport corners
        // land at the root's depth.
        float d = dot(t.position() - cam->transform().position(), forward);
        return {cam->viewportToWorldPoint({0, 0, d}), cam->viewportToWorldPoint({0, 1, d}),
                cam->viewportToWorldPoint({1, 1, d}), cam->viewportToWorldPoint({1, 0, d})};
    }
    Vec2 half = contentSize() * 0.5f;
    return {t.toWorldPoint({-half.x, -half.y, 0}), t.toWorldPoint({-half.x, half.y, 0}),
            t.toWorldPoint({half.x, half.y, 0}), t.toWorldPoint({half.x, -half.y, 0})};
}

void Root::fit() {
    if (!(manualHeight > 0)) {
        log::warning("ui: root '" + object().name() + "' has manualHeight " + std::to_string(manualHeight) +
                     "; 1536 used");
        manualHeight = kDefaultHeight;
    }
    Camera* cam = uiCamera();
    float size = cam && cam->orthographic ? cam->orthographicSize : 7.68f;
    // A missing or perspective camera counts as size 7.68. An orthographic size of 5 with 1000
    // units gives 10 / 1000 = 0.01.
    float s = 2.f * size / contentSize().y;
    Transform& t = object().transform();
    // Writes the scale only when it differs, which leaves the transform untouched on repeated
    // fits.
    if (!(t.localScale() == Vec3{s, s, s})) t.setLocalScale({s, s, s});
}

void Root::onCreate() {
    if (!object().get<WidgetBatch>()) object().add<WidgetBatch>();
    fit();
}
void Root::onStart() { fit(); }
void Root::onEnable() { UiSystem::current(); }

}  // namespace engine::ui
