/*
 * Feeds an object's local scale to the shared tween base as its current value, and writes back a
 * blend between two end scales.
 */
#include "platform/anim/scale_tween.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace engine {

void ScaleTween::remove(SceneObject* object) {
    if (!object) return;
    for (ScaleTween* t : object->getAll<ScaleTween>()) {
        t->setEnabled(false);
        destroyNow(t);
    }
}

Vec3 ScaleTween::currentValue() const { return transform().localScale(); }

void ScaleTween::applyAt(float t) { transform().setLocalScale(lerpFree(from, to, t)); }

}  // namespace engine
