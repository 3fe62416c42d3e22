/*
 * Decides from the app's export model whether an object stays active at creation; with no App
 * instance the answer is not Debug.
 */
#include "devtools/DebugOnly.h"

#include "core/app/App.h"
#include "platform/scene/scene_object.h"

namespace game {

bool IsDebugBuild() {
    App* app = App::Instance();
    return app && app->_ExportModel == ExportModel::Debug;
}

void DebugOnly::onCreate() {
    if (!IsDebugBuild()) object().setActive(false);
}

}  // namespace game
