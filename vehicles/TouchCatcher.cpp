/*
 * Takes the event camera's single fall-through slot when enabled and gives it back when disabled.
 */
#include "vehicles/TouchCatcher.h"

#include "platform/ui/event_camera.h"

namespace game {

void TouchCatcher::onEnable() { engine::ui::EventCamera::setFallThrough(&object()); }

void TouchCatcher::onDisable() {
    // Another object may have taken the slot in the meantime; clearing it then would cut that one
    // off.
    if (engine::ui::EventCamera::fallThrough() == &object()) engine::ui::EventCamera::setFallThrough(nullptr);
}

}  // namespace game
