// Value tweens on a ColorTarget (sprite renderers, UI widgets).
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/color_target.h"
#include "platform/scene/component.h"

namespace engine {
namespace {

// The component behind a colour target, which guards the tween; null when the target is not a component.
Component* componentOf(ColorTarget* target, const char* form) {
    // This casts across from one base of the object to another, and a null target also yields
    // null, so it is logged and refused in the same way.
    auto* c = dynamic_cast<Component*>(target);
    if (!c) log::error(std::string("Tween refused: ") + form + " needs a colour target that is a component");
    return c;
}

}  // namespace

Tween Tween::alpha(ColorTarget* target, float end, float duration) {
    Component* c = componentOf(target, "alpha");
    if (!c) return {};
    // The functions keep a reference to the component and cast back to ColorTarget on each call.
    // Once the reference is empty the cast gives null, so the getter returns 0 and the setter does
    // nothing.
    Ref<Component> ref(c);
    auto get = [ref] {
        auto* t = dynamic_cast<ColorTarget*>(ref.get());
        return t ? t->getColor().a : 0.f;
    };
    auto set = [ref](float a) {
        if (auto* t = dynamic_cast<ColorTarget*>(ref.get())) {
            // The colour is read afresh at each step so that only alpha changes; red, green and
            // blue set by other code during the tween are kept.
            Color col = t->getColor();
            col.a = a;
            t->setColor(col);
        }
    };
    return to(std::function<float()>(get), std::function<void(float)>(set), end, duration).guardWith(c);
}

Tween Tween::color(ColorTarget* target, Color end, float duration) {
    Component* c = componentOf(target, "color");
    if (!c) return {};
    Ref<Component> ref(c);
    auto get = [ref] {
        auto* t = dynamic_cast<ColorTarget*>(ref.get());
        return t ? t->getColor() : Color::white();
    };
    // Unlike alpha, this replaces all four channels, so a colour set by other code lasts only
    // until the tween's next write.
    auto set = [ref](Color col) {
        if (auto* t = dynamic_cast<ColorTarget*>(ref.get())) t->setColor(col);
    };
    return to(std::function<Color()>(get), std::function<void(Color)>(set), end, duration).guardWith(c);
}

}  // namespace engine
