/*
 * Pins an object to a side of a camera's view. place turns the side into a viewport point, adds
 * the relative offset, goes through screen pixels to add the pixel offset, and converts back to
 * world space. It runs at start and, while the component is enabled, from a handler on the UI
 * system's screenResized event.
 */
#include "platform/ui/screen_anchor.h"

#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/root.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {
namespace {

// The camera whose view the anchor follows: its root's UI camera, else the first camera drawing its layer.
Camera* viewCamera(const SceneObject& o) {
    if (Root* r = Root::of(o))
        if (Camera* c = r->uiCamera()) return c;
    // Bit n of the mask stands for layer n, so an object on layer 5 matches a mask containing 32.
    for (Camera* c : Camera::all())
        if ((static_cast<uint32_t>(c->cullingMask) >> o.layer()) & 1u) return c;
    return nullptr;
}

}  // namespace

Vec2 ScreenAnchor::viewportPoint(ScreenSide side) {
    switch (side) {
        case ScreenSide::BottomLeft:
            return {0, 0};
        case ScreenSide::Left:
            return {0, 0.5f};
        case ScreenSide::TopLeft:
            return {0, 1};
        case ScreenSide::Top:
            return {0.5f, 1};
        case ScreenSide::TopRight:
            return {1, 1};
        case ScreenSide::Right:
            return {1, 0.5f};
        case ScreenSide::BottomRight:
            return {1, 0};
        case ScreenSide::Bottom:
            return {0.5f, 0};
        case ScreenSide::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

void ScreenAnchor::place() {
    Camera* cam = viewCamera(object());
    if (!cam) return;
    Transform& t = object().transform();
    Vec3 forward = cam->transform().forward();
    // Both conversions below use this depth, so the point returns to the object's own distance
    // from the camera.
    float d = dot(t.position() - cam->transform().position(), forward);
    Vec2 vp = viewportPoint(side) + relativeOffset;
    Vec3 screen = cam->viewportToScreenPoint({vp.x, vp.y, d});
    screen.x += pixelOffset.x;
    screen.y += pixelOffset.y;
    Vec3 world = cam->screenToWorldPoint(screen);
    // Only x and y follow the view; the object keeps its world z.
    t.setPosition({world.x, world.y, t.position().z});
}

void ScreenAnchor::onStart() {
    // The root is fitted first because rescaling it afterwards would move the object just placed.
    if (Root* r = Root::of(object())) r->fit();
    place();
}

void ScreenAnchor::onEnable() {
    resizeToken_ = UiSystem::current().screenResized.add([this] { place(); });
}

void ScreenAnchor::onDisable() {
    if (UiSystem* s = UiSystem::find()) s->screenResized.remove(resizeToken_);
    resizeToken_ = 0;
}

}  // namespace engine::ui
