#pragma once

#include "platform/scene/component.h"

namespace game {

// Scene changes.
class MgrLevel : public engine::ComponentT<MgrLevel> {};

}  // namespace game
