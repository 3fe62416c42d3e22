/*
 * Matches the running activities from MgrActivities, in list order, against four known names and
 * switches the decoration objects accordingly.
 */
#include "core/data/ActivityManager.h"

#include "core/app/App.h"
#include "core/data/MgrActivities.h"

namespace game {
namespace {

void setAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool on) {
    // Handles that no longer lead to an object are skipped.
    for (const auto& ref : objects)
        if (engine::SceneObject* o = ref.get()) o->setActive(on);
}

}  // namespace

void ActivityManager::ApplyActivities() {
    MgrActivities* activities = App::Activities();
    if (!activities) return;
    for (const AppleActionData& action : activities->GetRunningActivities()) {
        const std::string& name = action.actionName;
        // This set and the next exclude each other, so each branch also switches the other off;
        // the two branches after them only switch on.
        if (name == "Action_202305") {
            setAll(m_objs202305, true);
            setAll(m_objs202306, false);
        } else if (name == "Action_202306") {
            setAll(m_objs202305, false);
            setAll(m_objs202306, true);
        } else if (name == "Action_halloween") {
            setAll(m_objsHalloween, true);
        } else if (name == "Action_Xmas") {
            setAll(m_objsXmas, true);
        } else {
            // An unknown name passes the turn to the next activity; if none is known, no object is
            // touched.
            continue;
        }
        return;
    }
}

}  // namespace game
