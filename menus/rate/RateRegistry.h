#pragma once

namespace game {

// Registers the rate prompt components with the data layer.
void registerRateTypes();

}  // namespace game
