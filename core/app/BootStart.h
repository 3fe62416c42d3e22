#pragma once

#include "platform/scene/component.h"

namespace game {

// The first scene's starter: asking for the root brings the whole core up.
class BootStart : public engine::ComponentT<BootStart> {
   public:
    void onStart() override;
};

}  // namespace game
