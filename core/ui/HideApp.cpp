/*
 * Finds what to hide by name, the console among the world's objects and the buttons among the
 * direct children. It runs once, so objects created later are not affected.
 */
#include "core/ui/HideApp.h"

#include <string>

#include "core/app/App.h"
#include "platform/data/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {

void HideApp::onStart() {
    const App* app = App::Instance();
    if (const engine::TemplateAsset* console = app ? app->_DebugConsole.get() : nullptr)
        if (const engine::SceneObject* prototype = console->root()) {
            // A prototype named "Console" is looked up as "Console(Clone)", the name given to its
            // instance.
            const std::string name = prototype->name() + "(Clone)";
            for (engine::SceneObject* o : engine::World::current().listing())
                if (o && !o->destroyed() && o->isActiveInTree() && o->name() == name) {
                    o->setActive(false);
                    break;
                }
        }
    for (const char* name : kHiddenChildren)
        for (engine::Transform* child : transform().children())
            if (child->object().name() == name) {
                // The scan ends at the first match, so a second child of the same name stays as it
                // is.
                child->object().setActive(false);
                break;
            }
}

}  // namespace game
