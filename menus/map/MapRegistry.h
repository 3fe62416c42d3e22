#pragma once

namespace game {

// Registers the map screen components with the data layer.
void registerMapTypes();

}  // namespace game
