/*
 * Reads and writes the object's position through the same worldSpace switch, so currentValue and
 * applyAt agree on the coordinate space.
 */
#include "platform/anim/position_tween.h"

#include "platform/scene/transform.h"

namespace engine {

Vec3 PositionTween::currentValue() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void PositionTween::applyAt(float t) {
    Vec3 v = lerpFree(from, to, t);
    if (worldSpace)
        transform().setPosition(v);
    else
        transform().setLocalPosition(v);
}

}  // namespace engine
