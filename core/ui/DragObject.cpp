/*
 * Turns pointer events into world-space motion of the object. OnPress remembers the finger and
 * builds the drag plane; each OnDrag calls DragOffset, which meets the finger's ray with that
 * plane and returns the change since the previous plane point. Both read the shared state in
 * engine::ui::current(), so they rely on it describing the event being handled.
 */
#include "core/ui/DragObject.h"

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_camera.h"

namespace game {
namespace {

engine::Camera* uiCamera() {
    engine::ui::EventCamera* events = engine::ui::current().camera.get();
    return events ? events->camera() : nullptr;
}

}  // namespace

engine::Transform* DragObject::cachedTransform() const {
    engine::SceneObject* node = cachedNode.get();
    return node ? &node->transform() : nullptr;
}

void DragObject::OnActivated() { cachedNode = &object(); }

void DragObject::OnDeactivated() { dragStarted = false; }

void DragObject::OnPress(bool pressed) {
    const engine::ui::Current& now = engine::ui::current();
    if (pressed) {
        // A further press during a hold must not replace touchId or the plane.
        if (isPressed) return;
        touchId = now.touchId;
        dragStarted = false;
        isPressed = true;
        engine::Camera* camera = uiCamera();
        const engine::Quat facing = camera ? camera->transform().rotation() : engine::Quat::identity();
        // The plane stays fixed for the whole press, even if the camera moves meanwhile.
        dragPlane = engine::Plane::fromNormalAndPoint(facing.rotate({0, 0, -1}), now.hitPoint);
        return;
    }
    if (isPressed && now.touchId == touchId) isPressed = false;
}

bool DragObject::DragOffset(engine::Vec3& offset) {
    const engine::ui::Current& now = engine::ui::current();
    if (!isPressed || now.touchId != touchId || !enabled() || !now.touch) return false;
    now.touch->clickNotification = engine::ui::ClickNotification::BasedOnDelta;
    engine::Camera* camera = uiCamera();
    if (!camera) return false;
    const engine::Ray ray = camera->screenPointToRay(now.touch->pos);
    std::optional<float> along = dragPlane.raycast(ray);
    // lastPoint is untouched here, so the next step that meets the plane covers the whole
    // distance.
    if (!along) return false;
    const engine::Vec3 point = ray.point(*along);
    _CurrentPos = point;
    offset = point - lastPoint;
    lastPoint = point;
    // The first step only records lastPoint, which may still hold a point of an earlier drag;
    // using that difference would make the object jump.
    if (!dragStarted) {
        dragStarted = true;
        offset = engine::Vec3::zero();
    }
    // The factors act on the object's own axes, hence the turn to local and back. With _DragScale
    // {1, 0} a rotated object slides along its own x only.
    if (offset.x != 0 || offset.y != 0) {
        const engine::Transform& t = transform();
        engine::Vec3 local = t.toLocalDirection(offset);
        local.x *= _DragScale.x;
        local.y *= _DragScale.y;
        local.z = 0;
        offset = t.toWorldDirection(local);
    }
    return true;
}

void DragObject::OnDrag(engine::Vec2) {
    engine::Vec3 offset;
    if (!DragOffset(offset)) return;
    transform().setPosition(transform().position() + offset);
}

}  // namespace game
