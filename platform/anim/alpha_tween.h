#pragma once

#include "platform/anim/tween_component.h"
#include "platform/base/ref.h"

namespace engine {

class ColorTarget;

// Tweens the alpha of the object's colour target (its first component that is one).
class AlphaTween : public ComponentT<AlphaTween, TweenComponent> {
   public:
    float from = 1;
    float to = 1;

    static void declareFields(Fields<AlphaTween>& f) {
        f("from", &AlphaTween::from);
        f("to", &AlphaTween::to);
        declareCommon(f);
    }

    static AlphaTween* begin(SceneObject* object, float duration, float target) {
        return beginTween<AlphaTween>(object, duration, target);
    }
    float currentValue() const;

   protected:
    void applyAt(float t) override;
};

// The object's first colour target; null when it has none.
ColorTarget* findColorTarget(const SceneObject& object);

}  // namespace engine
