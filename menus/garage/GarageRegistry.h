#pragma once

namespace game {

// Registers the garage components with the data layer.
void registerGarageTypes();

}  // namespace game
