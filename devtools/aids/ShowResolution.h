#pragma once

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// Sets the window to 1920 x 886 and shows the screen size with a button that removes it. Kept across
// scenes.
class ShowResolution : public engine::ComponentT<ShowResolution> {
   public:
    static void declareFields(engine::Fields<ShowResolution>&) {}

    void onCreate() override;
    void onStart() override;
    void onGui() override;
};

}  // namespace game
