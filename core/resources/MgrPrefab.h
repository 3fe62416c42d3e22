#pragma once

#include "platform/scene/component.h"

namespace game {

// Templates and pop-ups.
class MgrPrefab : public engine::ComponentT<MgrPrefab> {};

}  // namespace game
