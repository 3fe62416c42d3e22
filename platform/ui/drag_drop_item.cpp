/*
 * Turns pointer notifications into a delayed drag: the press fixes the earliest start time, the
 * drag start records the wish, and each later move retries until the delay has passed. Moves
 * before that are dropped, so the object does not jump to catch up.
 */
#include "platform/ui/drag_drop_item.h"

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/event_camera.h"

namespace engine::ui {

void DragDropItem::onPress(bool down) {
    if (down) {
        // A press at 10 s with a delay of 0.5 allows the drag from 10.5 s; a negative delay counts
        // as zero.
        dragStartTime_ = Time::realNow() + (pressAndHoldDelay > 0 ? pressAndHoldDelay : 0);
        wantsDrag_ = false;
    }
}

bool DragDropItem::tryBeginDrag() {
    if (dragging_) return true;
    if (!interactable || Time::realNow() < dragStartTime_) return false;
    dragging_ = true;
    wantsDrag_ = false;
    return true;
}

void DragDropItem::onDragStart() {
    wantsDrag_ = true;
    tryBeginDrag();
}

void DragDropItem::onDrag(Vec2 delta) {
    if (!dragging_ && wantsDrag_ && !tryBeginDrag()) return;
    if (dragging_) onDragMove(delta);
}

void DragDropItem::onDragMove(Vec2 delta) {
    if (restriction == DragRestriction::Horizontal) delta.y = 0;
    if (restriction == DragRestriction::Vertical) delta.x = 0;
    EventCamera* ec = current().camera.get();
    Camera* cam = ec ? ec->camera() : nullptr;
    if (!cam) return;
    Transform& t = transform();
    Vec3 forward = cam->transform().forward();
    // Both screen points are unprojected at the object's depth along the camera's forward axis, so
    // their difference is the world movement that matches the pixel delta at that distance.
    float d = dot(t.position() - cam->transform().position(), forward);
    Vec3 world = cam->screenToWorldPoint({delta.x, delta.y, d}) - cam->screenToWorldPoint({0, 0, d});
    const Transform* parent = t.parent();
    Vec3 local = parent ? parent->toLocalVector(world) : world;
    local.z = 0;
    t.setLocalPosition(t.localPosition() + local);
}

void DragDropItem::onDragEnd() {
    dragging_ = false;
    wantsDrag_ = false;
}

}  // namespace engine::ui
