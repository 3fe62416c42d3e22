/*
 * Requests the window size on creation, marks its object to outlive scene changes at start, and
 * draws the current size with a removal button.
 */
#include "devtools/aids/ShowResolution.h"

#include <string>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {

void ShowResolution::onCreate() {
    std::string error;
    // A refused size is logged and the component carries on.
    if (!engine::screen::setResolution(1920, 886, false, &error))
        engine::log::warning("ShowResolution: " + error);
}

void ShowResolution::onStart() { engine::keepAcrossScenes(&object()); }

void ShowResolution::onGui() {
    engine::gui::beginHorizontal();
    engine::gui::label("Resolution  width " + std::to_string(engine::Device::screenWidth()) + "  height" +
                       std::to_string(engine::Device::screenHeight()));
    // Destroys the whole object, not just this component; the horizontal group is still closed
    // afterwards.
    if (engine::gui::button("清除打印")) engine::destroy(&object());
    engine::gui::endHorizontal();
}

}  // namespace game
