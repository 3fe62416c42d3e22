#pragma once

#include "platform/anim/tween_component.h"
#include "platform/base/vec.h"

namespace engine {

// Tweens the object's local scale.
class ScaleTween : public ComponentT<ScaleTween, TweenComponent> {
   public:
    Vec3 from = Vec3::one();
    Vec3 to = Vec3::one();

    static void declareFields(Fields<ScaleTween>& f) {
        f("from", &ScaleTween::from);
        f("to", &ScaleTween::to);
        declareCommon(f);
    }

    static ScaleTween* begin(SceneObject* object, float duration, const Vec3& target) {
        return beginTween<ScaleTween>(object, duration, target);
    }
    // Stops and removes the object's scale tween at once, leaving the scale where it is.
    static void remove(SceneObject* object);
    Vec3 currentValue() const;

   protected:
    void applyAt(float t) override;
};

}  // namespace engine
