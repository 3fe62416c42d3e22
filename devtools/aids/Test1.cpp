/*
 * Draws a trail from a list of past anchor positions. onStart raises the anchor and fills
 * posArray; onFrame then lengthens or shortens the visible line according to the car's speed.
 * posArray keeps its length, while the line's own position count decides how much of it shows.
 */
#include "devtools/aids/Test1.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body2d.h"

namespace game {

void Test1::onStart() {
    engine::Transform* anchor = trans ? &trans->transform() : nullptr;
    engine::LineRenderer* line = lineRenderer.get();
    if (!useLineRenderer || !anchor || !line) return;
    anchor->setLocalPosition(anchor->localPosition() + engine::Vec3(0, height, 0));
    const int n = std::max(maxPoints, 0);
    // The points all start at the anchor, so the line has no length until the anchor moves.
    posArray.assign(static_cast<size_t>(n), anchor->position());
    line->setPositions(posArray);
}

void Test1::onFrame() {
    if (!useLineRenderer || !lineRenderer) return;
    CarParent* c = car.get();
    engine::Body2D* body = c ? c->CarBody.get() : nullptr;
    // A missing car or body counts as standing still, so the trail shrinks.
    const engine::Vec2 v = body ? body->velocity() : engine::Vec2{0, 0};
    if (std::fabs(v.x) > 4 || std::fabs(v.y) > 4)
        AddTrailPoint();
    else
        RemoveTrailPoint();
}

void Test1::AddTrailPoint() {
    engine::LineRenderer* line = lineRenderer.get();
    engine::Transform* anchor = trans ? &trans->transform() : nullptr;
    if (!line || !anchor || maxPoints <= 0 || posArray.empty()) return;
    // The newest point goes to the front and the oldest drops off the back.
    posArray.insert(posArray.begin(), anchor->position());
    posArray.pop_back();
    // With maxPoints 50, a count of 10 becomes 11 and a count of 50 stays 50.
    const int count = std::min(line->positionCount() + 1, maxPoints);
    line->setPositionCount(count);
    for (int i = 0; i < count && i < static_cast<int>(posArray.size()); ++i)
        line->setPosition(i, posArray[static_cast<size_t>(i)]);
}

void Test1::RemoveTrailPoint() {
    engine::LineRenderer* line = lineRenderer.get();
    if (line && line->positionCount() > 0) line->setPositionCount(line->positionCount() - 1);
}

}  // namespace game
