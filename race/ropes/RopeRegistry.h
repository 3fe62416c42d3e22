#pragma once

namespace game {

// Registers the rope and chain components with the data layer.
void registerRopeTypes();

}  // namespace game
