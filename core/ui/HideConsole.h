/*
 * Keeps a flag and an object reference that are declared as fields for scene content; the type
 * itself does not act on either.
 */
#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Carries settings only; no behaviour.
class HideConsole : public engine::ComponentT<HideConsole> {
   public:
    bool isHide = false;
    engine::Ref<engine::SceneObject> console;

    static void declareFields(engine::Fields<HideConsole>& f) {
        f("isHide", &HideConsole::isHide);
        f("console", &HideConsole::console);
    }
};

}  // namespace game
