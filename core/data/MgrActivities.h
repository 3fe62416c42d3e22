#pragma once

#include "platform/scene/component.h"

namespace game {

// Seasonal activities.
class MgrActivities : public engine::ComponentT<MgrActivities> {};

}  // namespace game
