/*
 * Keeps the checkmark object in step with the stored state, and tells listeners last, after both
 * have changed.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/scene_object.h"

namespace engine::ui {

void Toggle::onStart() {
    if (SceneObject* c = checkmark.get()) c->setActive(isOn_);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (SceneObject* c = checkmark.get()) c->setActive(on);
    onValueChanged(on);
}

}  // namespace engine::ui
