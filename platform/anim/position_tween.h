/*
 * Declares a tween that moves an object between two positions and can report where the object is
 * now.
 */
#pragma once

#include "platform/anim/tween_component.h"
#include "platform/base/vec.h"

namespace engine {

// Tweens the object's local position, or its world position with worldSpace.
class PositionTween : public ComponentT<PositionTween, TweenComponent> {
   public:
    Vec3 from;
    Vec3 to;
    // Selects the space in which from and to are read; changing it reinterprets both without
    // converting them.
    bool worldSpace = false;

    static void declareFields(Fields<PositionTween>& f) {
        f("from", &PositionTween::from);
        f("to", &PositionTween::to);
        f("worldSpace", &PositionTween::worldSpace);
        declareCommon(f);
    }

    static PositionTween* begin(SceneObject* object, float duration, const Vec3& target) {
        return beginTween<PositionTween>(object, duration, target);
    }
    Vec3 currentValue() const;

   protected:
    void applyAt(float t) override;
};

}  // namespace engine
