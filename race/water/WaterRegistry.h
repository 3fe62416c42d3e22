#pragma once

namespace game {

// Registers the water body and water prop components with the data layer.
void registerWaterTypes();

}  // namespace game
