#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// The title's music, its logo in the display language (Chinese, or English for every other language) and
// the start button. The button acts once; a tap the scene loader refuses leaves it ready for another tap.
class StartButtonClick : public engine::ComponentT<StartButtonClick>, public engine::ui::PointerHandler {
   public:
    bool isClicked = false;
    std::string m_targetSceneName = "selectcarnew2";
    engine::Ref<engine::SceneObject> ChineseTitle;
    engine::Ref<engine::SceneObject> EnglishTitle;
    engine::Ref<engine::SkeletonAnimation> skeleton_Chinese;
    engine::Ref<engine::SkeletonAnimation> skeleton_English;

    static void declareFields(engine::Fields<StartButtonClick>& f);

    void onStart() override;
    void onClick() override;

    void PlayChineseLogo();
    void PlayEnglishLogo();
};

}  // namespace game
