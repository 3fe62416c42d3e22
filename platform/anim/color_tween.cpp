/*
 * Connects a tween to the colour target found on its object, looking it up again on each call;
 * without a target, reading gives white and writing does nothing.
 */
#include "platform/anim/color_tween.h"

#include "platform/anim/alpha_tween.h"
#include "platform/render/color_target.h"

namespace engine {

Color ColorTween::currentValue() const {
    ColorTarget* t = findColorTarget(object());
    return t ? t->getColor() : Color::white();
}

void ColorTween::applyAt(float t) {
    if (ColorTarget* target = findColorTarget(object())) target->setColor(lerpFree(from, to, t));
}

}  // namespace engine
