#pragma once

namespace game {

// Registers the vehicle components, records and enumerations with the data layer, so scenes and
// templates can name them. Call once at start-up, after the engine's and the core's registrations.
void registerVehicleTypes();

}  // namespace game
