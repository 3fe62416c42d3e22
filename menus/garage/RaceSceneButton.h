#pragma once

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace game {

// A button of the garage stand-in that starts a race scene: "button_press", then the scene after 0.5 s
// through the loading scene. Acts once.
class RaceSceneButton : public engine::ComponentT<RaceSceneButton>, public engine::ui::PointerHandler {
   public:
    std::string levelName;

    static void declareFields(engine::Fields<RaceSceneButton>& f) {
        f("levelName", &RaceSceneButton::levelName).names(engine::NameKind::Scene);
    }

    void onClick() override;

   private:
    bool used_ = false;
};

}  // namespace game
