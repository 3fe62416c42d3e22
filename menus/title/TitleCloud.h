#pragma once

#include "platform/scene/component.h"

namespace game {

// A title cloud that swings between its home x and a random side, forever.
class TitleCloud : public engine::ComponentT<TitleCloud> {
   public:
    void onStart() override;
};

}  // namespace game
