#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class LevelManager_SelectMap;

// A level button on the map: its figure pops out the first time the button comes into view (half a second
// later while the map camera pans), dozes now and then, and a tap starts levelName once the first "idle"
// has played. A sleepRange with x > y draws between the two values.
class SelectMap_Button : public engine::ComponentT<SelectMap_Button>, public engine::ui::PointerHandler {
   public:
    engine::Ref<LevelManager_SelectMap> levelManager;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Vec2 sleepRange;
    float startDelay = 0;
    std::string levelName;
    std::string clickSoundName = "button_click";
    float appearDelay = 0.5f;
    bool isReady = false;

    static void declareFields(engine::Fields<SelectMap_Button>& f);

    void onStart() override;
    void onVisible() override;
    void onClick() override { OnButtonClick(); }

    void OnButtonClick();
    void OnFirstIdleDone() { isReady = true; }

   private:
    engine::Routine PopOut();
    engine::Routine DozeLoop();
    bool popping_ = false;
};

}  // namespace game
