#pragma once

#include "platform/anim/tween_component.h"
#include "platform/base/color.h"

namespace engine {

// Tweens the whole colour of the object's colour target (its first component that is one).
class ColorTween : public ComponentT<ColorTween, TweenComponent> {
   public:
    Color from = Color::white();
    Color to = Color::white();

    static void declareFields(Fields<ColorTween>& f) {
        f("from", &ColorTween::from);
        f("to", &ColorTween::to);
        declareCommon(f);
    }

    static ColorTween* begin(SceneObject* object, float duration, const Color& target) {
        return beginTween<ColorTween>(object, duration, target);
    }
    Color currentValue() const;

   protected:
    void applyAt(float t) override;
};

}  // namespace engine
