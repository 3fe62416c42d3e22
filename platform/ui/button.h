#pragma once

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

class Widget;

// A clickable widget: fades its target's colour between normal (the target's colour at start), pressed and
// disabled over `duration` seconds of real time, optionally scales the target while pressed, and raises
// onClickEvent on the UI click. isEnabled switches the object's collider.
class Button : public ComponentT<Button>, public PointerHandler {
   public:
    Ref<Widget> tweenTarget;  // null: the widget on this object
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;
    Vec3 pressedScale{1, 1, 1};  // (1, 1, 1): no scaling
    Event<> onClickEvent;        // the multicast click (onClick() is the pointer handler)

    static void declareFields(Fields<Button>& f) {
        f("tweenTarget", &Button::tweenTarget);
        f("pressedColor", &Button::pressedColor);
        f("disabledColor", &Button::disabledColor);
        f("duration", &Button::duration);
        f("pressedScale", &Button::pressedScale);
        f("isEnabled", &Button::isEnabled_);
    }

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool on);
    Widget* target() const;
    Color normalColor() const { return normal_; }

    void onPress(bool down) override;
    void onClick() override;

    void onStart() override;
    void onFrame() override;

   private:
    void fadeTo(const Color& c);
    bool isEnabled_ = true;
    bool started_ = false;
    Color normal_ = Color::white();
    Color from_, to_;
    float elapsed_ = 0;
    bool fading_ = false;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace engine::ui
