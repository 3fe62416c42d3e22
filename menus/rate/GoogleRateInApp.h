#pragma once

#include "platform/scene/component.h"

namespace game {

// Counts the starts of its scene in "GoogleRateInAppNum" and asks for an in-app review on every fifth one
// (the first included); the review itself acts only in the Google builds. No gate: nothing leaves the game.
class GoogleRateInApp : public engine::ComponentT<GoogleRateInApp> {
   public:
    static constexpr const char* kCountKey = "GoogleRateInAppNum";

    static void declareFields(engine::Fields<GoogleRateInApp>&) {}

    static int GetCount();
    static void SetCount(int value);

    void onStart() override;
};

}  // namespace game
