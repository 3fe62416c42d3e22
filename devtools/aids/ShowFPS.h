#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// A smoothed frame time and rate in the top right: "16.7 ms (60 fps)".
class ShowFPS : public engine::ComponentT<ShowFPS> {
   public:
    float smoothedDeltaTime = 0;

    static void declareFields(engine::Fields<ShowFPS>& f) {
        f("smoothedDeltaTime", &ShowFPS::smoothedDeltaTime);
    }

    // The label's text for the current smoothed time.
    std::string Text() const;

    void onFrame() override;
    void onGui() override;
};

}  // namespace game
