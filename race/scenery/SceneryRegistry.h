#pragma once

namespace game {

// Registers the weather, scenery and visibility aid components with the data layer.
void registerSceneryTypes();

}  // namespace game
