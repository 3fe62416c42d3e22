/*
 * Each start tests the stored count before raising it, so counts 0, 5 and 10 ask for a review and
 * 1 to 4 do not.
 */
#include "menus/rate/GoogleRateInApp.h"

#include <cstdint>
#include <string>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"

namespace game {

int GoogleRateInApp::GetCount() { return engine::Settings::getInt(kCountKey, 0); }
void GoogleRateInApp::SetCount(int value) { engine::Settings::setInt(kCountKey, value); }

void GoogleRateInApp::onStart() {
    const int count = GetCount();
    engine::log::info("GoogleRateInAppNum : " + std::to_string(count));
    if (count % 5 == 0) {
        engine::log::info("open google rate inApp");
        if (MgrPrefab* prefab = App::Prefab()) prefab->RequestReview();
    }
    // Holds at INT32_MAX, because adding one there would overflow a signed int.
    SetCount(count < INT32_MAX ? count + 1 : count);
}

}  // namespace game
