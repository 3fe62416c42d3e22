#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace game {

class LevelManager_SelectMap;

// A map decoration that bounces with a sound when tapped, at most once a second. The bounce follows the
// map's _curve_ClickObj, so a curve that returns to 0 brings the object back to its own scale.
class SelectMap_ClickObj : public engine::ComponentT<SelectMap_ClickObj>, public engine::ui::PointerHandler {
   public:
    bool isReady = true;
    engine::Ref<engine::SceneObject> trans_Target;
    engine::Vec3 scale_Target{1, 1, 1};
    float duration_Scale = 0.5f;
    engine::Ref<LevelManager_SelectMap> levelManager;
    std::string str_Sound = "ui_click_default";

    static void declareFields(engine::Fields<SelectMap_ClickObj>& f);

    void onClick() override { OnDecorationClick(); }
    void OnDecorationClick();

   private:
    engine::Routine Reset();
};

}  // namespace game
