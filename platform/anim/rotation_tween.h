#pragma once

#include "platform/anim/tween_component.h"

namespace engine {

// Tweens the object's local rotation about z, in degrees; x and y stay.
class RotationTween : public ComponentT<RotationTween, TweenComponent> {
   public:
    float from = 0;
    float to = 0;

    static void declareFields(Fields<RotationTween>& f) {
        f("from", &RotationTween::from);
        f("to", &RotationTween::to);
        declareCommon(f);
    }

    static RotationTween* begin(SceneObject* object, float duration, float target) {
        return beginTween<RotationTween>(object, duration, target);
    }
    float currentValue() const;

   protected:
    void applyAt(float t) override;
};

}  // namespace engine
