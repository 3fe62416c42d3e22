#pragma once

#include "platform/scene/component.h"

namespace game {

// A full-screen touch catcher: while enabled its object is the UI toolkit's fall-through, what a touch hits
// when neither a widget nor a world collider lies under it. A car is driven by touches on empty ground and
// sky, so every scene with a driven car has one.
class TouchCatcher : public engine::ComponentT<TouchCatcher> {
   public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
