/*
 * Limits a drag to world ranges. Each activation runs ComputeRange, which compares _MoveRange with
 * the main camera's visible size and fills xRange and yRange; OnDrag then clamps each step to
 * them. ComputeRange records restLocalPos last, after any side alignment, and ResetPosition
 * returns there.
 */
#include "core/ui/DragRangeObject.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace game {

void DragRangeObject::OnActivated() {
    DragObject::OnActivated();
    ComputeRange();
}

void DragRangeObject::ComputeRange() {
    engine::Transform& t = transform();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::log::error("DragRangeObject: no main camera");
        xRange = {_CenterPos.x, _CenterPos.x};
        yRange = {_CenterPos.y, _CenterPos.y};
    } else {
        if (!camera->orthographic) engine::log::warning("Main camera is not orthographic camera!");
        const float viewHeight = 2 * camera->orthographicSize;
        const float viewWidth = camera->aspect() * camera->orthographicSize * 2;
        // A range narrower than the view pins this axis: the first accepted drag step puts the
        // object at _CenterPos.x.
        if (_MoveRange.x < viewWidth) {
            xRange = {_CenterPos.x, _CenterPos.x};
        } else {
            // Half of what sticks out of the view: a range of 30 in a view 20 wide gives e = 5, so
            // x may run from _CenterPos.x - 5 to _CenterPos.x + 5.
            const float e = (_MoveRange.x - viewWidth) * 0.5f;
            const engine::Vec3 p = t.position();
            if (_Side == DragSide::Left) t.setPosition({p.x + e, p.y, 0});
            if (_Side == DragSide::Right) t.setPosition({p.x - e, p.y, 0});
            xRange = {_CenterPos.x - e, _CenterPos.x + e};
        }
        if (_MoveRange.y < viewHeight) {
            yRange = {_CenterPos.y, _CenterPos.y};
        } else {
            const float e = (_MoveRange.y - viewHeight) * 0.5f;
            yRange = {_CenterPos.y - e, _CenterPos.y + e};
        }
    }
    dragPos = t.position();
    restLocalPos = t.localPosition();
}

void DragRangeObject::OnDrag(engine::Vec2) {
    engine::Vec3 offset;
    if (!DragOffset(offset)) return;
    dragPos = transform().position() + offset;
    // std::clamp needs its lower bound not above the upper one, which std::max ensures.
    dragPos.x = std::clamp(dragPos.x, xRange.x, std::max(xRange.x, xRange.y));
    dragPos.y = std::clamp(dragPos.y, yRange.x, std::max(yRange.x, yRange.y));
    transform().setPosition(dragPos);
}

void DragRangeObject::ResetPosition() { transform().setLocalPosition(restLocalPos); }

}  // namespace game
