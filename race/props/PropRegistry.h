#pragma once

namespace game {

// Registers the race prop (platforms, force zones, sound triggers, breakables) components with the data
// layer.
void registerPropTypes();

}  // namespace game
