#pragma once

#include "platform/scene/component.h"

namespace game {

// On its scene's first frame: hides the debug console and the promotion, rating and parents' buttons placed
// directly under its own object.
class HideApp : public engine::ComponentT<HideApp> {
   public:
    static constexpr const char* kHiddenChildren[] = {
        "AdButton-small", "AppleRateView", "AI-AD", "AdButton", "Rate", "PC", "ParentButton"};

    void onStart() override;
};

}  // namespace game
