/*
 * Looks up the object's colour target on every read and write instead of caching it, so a target
 * destroyed during the tween is simply no longer found.
 */
#include "platform/anim/alpha_tween.h"

#include "platform/render/color_target.h"

namespace engine {

ColorTarget* findColorTarget(const SceneObject& object) {
    for (auto& c : object.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
    return nullptr;
}

float AlphaTween::currentValue() const {
    ColorTarget* t = findColorTarget(object());
    return t ? t->getColor().a : 1.f;
}

void AlphaTween::applyAt(float t) {
    ColorTarget* target = findColorTarget(object());
    if (!target) return;
    // Starts from the current colour, so changes made elsewhere to red, green and blue survive.
    Color c = target->getColor();
    c.a = from + (to - from) * t;
    target->setColor(c);
}

}  // namespace engine
