#pragma once

namespace game {

// Registers the car-model part components with the data layer (scenes and templates name them).
void registerCarPartTypes();

}  // namespace game
