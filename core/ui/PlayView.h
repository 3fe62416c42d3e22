#pragma once

#include "platform/scene/component.h"

namespace game {

// Its first frame does nothing.
class PlayView : public engine::ComponentT<PlayView> {
   public:
    void onStart() override {}
};

}  // namespace game
