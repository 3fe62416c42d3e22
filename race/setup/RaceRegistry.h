#pragma once

namespace game {

// Registers the race components with the data layer, so scenes and templates can name them. Call once at
// start-up, after the engine's, the core's, the vehicles' and the terrain's registrations.
void registerRaceTypes();

}  // namespace game
