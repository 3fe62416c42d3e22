#pragma once

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

// A check box of the developer panels: a click flips isOn; the checkmark object is shown while on.
class Toggle : public ComponentT<Toggle>, public PointerHandler {
   public:
    Ref<SceneObject> checkmark;
    Event<bool> onValueChanged;

    static void declareFields(Fields<Toggle>& f) {
        f("isOn", &Toggle::isOn_);
        f("checkmark", &Toggle::checkmark);
    }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void setIsOn(bool on);

    void onClick() override { setIsOn(!isOn_); }
    void onStart() override;

   private:
    bool isOn_ = false;
};

}  // namespace engine::ui
