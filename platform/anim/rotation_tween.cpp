/*
 * Turns the object about z by blending plain numbers, so 350 to 10 goes back through 180.
 */
#include "platform/anim/rotation_tween.h"

#include "platform/scene/transform.h"

namespace engine {

float RotationTween::currentValue() const { return transform().localEuler().z; }

void RotationTween::applyAt(float t) {
    Vec3 e = transform().localEuler();
    transform().setLocalEuler({e.x, e.y, from + (to - from) * t});
}

}  // namespace engine
