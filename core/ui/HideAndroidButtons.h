#pragma once

#include "platform/scene/component.h"

namespace game {

// No fields and no behaviour.
class HideAndroidButtons : public engine::ComponentT<HideAndroidButtons> {};

}  // namespace game
