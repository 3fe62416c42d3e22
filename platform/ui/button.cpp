/*
 * Shows a button's state by tinting and scaling its target widget. onStart records the widget's
 * own colour and scale, fadeTo sets up a colour fade for press and enable changes, and onFrame
 * advances it on real time.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/anim/scale_tween.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/colliders.h"
#include "platform/ui/widget.h"

namespace engine::ui {

Widget* Button::target() const {
    if (Widget* w = tweenTarget.get()) return w;
    return object().get<Widget>();
}

void Button::onStart() {
    if (Widget* w = target()) {
        // Read before the disabled tint below goes on, otherwise enabling the button would fade to
        // the disabled colour.
        normal_ = w->getColor();
        baseScale_ = w->transform().localScale();
    }
    started_ = true;
    colliders::setEnabled(object(), isEnabled_);
    if (!isEnabled_)
        if (Widget* w = target()) w->setColor(disabledColor);
}

void Button::setIsEnabled(bool on) {
    if (on == isEnabled_) return;
    isEnabled_ = on;
    colliders::setEnabled(object(), on);
    // Before onStart, normal_ is not yet recorded; onStart applies the disabled look itself.
    if (started_) fadeTo(on ? normal_ : disabledColor);
}

void Button::fadeTo(const Color& c) {
    Widget* w = target();
    if (!w) return;
    from_ = w->getColor();
    to_ = c;
    elapsed_ = 0;
    fading_ = true;
    if (!(duration > 0)) {
        w->setColor(c);
        fading_ = false;
    }
}

void Button::onPress(bool down) {
    if (!isEnabled_) return;
    fadeTo(down ? pressedColor : normal_);
    if (!(pressedScale == Vec3{1, 1, 1}))
        if (Widget* w = target()) {
            // Scaled from baseScale_, not the current scale, so quick repeated presses do not
            // compound.
            Vec3 s = down ? Vec3{baseScale_.x * pressedScale.x, baseScale_.y * pressedScale.y,
                                 baseScale_.z * pressedScale.z}
                          : baseScale_;
            if (ScaleTween* t = ScaleTween::begin(&w->object(), std::max(duration, 0.f), s))
                t->ignoreTimeScale = true;
        }
}

void Button::onClick() {
    if (isEnabled_) onClickEvent();
}

void Button::onFrame() {
    if (!fading_) return;
    Widget* w = target();
    if (!w) {
        fading_ = false;
        return;
    }
    elapsed_ += static_cast<float>(Time::realDelta());
    // With duration 0.2 and 0.05 elapsed, k is 0.25.
    float k = std::clamp(elapsed_ / duration, 0.f, 1.f);
    w->setColor(lerp(from_, to_, k));
    if (k >= 1) fading_ = false;
}

}  // namespace engine::ui
