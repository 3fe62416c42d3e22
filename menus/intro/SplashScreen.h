#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The boot scene's logo: five jingles one after another, the logo slides 15 down, then "logo" (or "title"
// at once while a seasonal activity runs). The logo slides in its parent's space, so a logo under a moved
// parent slides 15 down too.
class SplashScreen : public engine::ComponentT<SplashScreen> {
   public:
    engine::Ref<engine::SceneObject> _Vosk;

    static void declareFields(engine::Fields<SplashScreen>& f) { f("_Vosk", &SplashScreen::_Vosk); }

    void onStart() override;

   private:
    engine::Routine SplashSequence();
};

}  // namespace game
