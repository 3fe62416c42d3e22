#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace game {

// The intro "logo": a truck passes, something falls, a brake; "title" after Waittingtime seconds or on a
// tap. Keeps no flag: the loader takes the first load and refuses the rest. A refused tap does nothing; a
// refused timed load retries each frame until the loader is free.
class StartSceneControl : public engine::ComponentT<StartSceneControl>, public engine::ui::PointerHandler {
   public:
    float Waittingtime = 2.5f;

    static void declareFields(engine::Fields<StartSceneControl>& f) {
        f("Waittingtime", &StartSceneControl::Waittingtime);
    }

    void onStart() override;
    void onClick() override;

   private:
    engine::Routine PlayIntroSounds();
};

}  // namespace game
