#pragma once

namespace engine::physics {

// Registers the physics component types, their records and enumerations, and the `.physmat.json`
// loader with the data layer. Safe to call more than once.
void registerTypes();

}  // namespace engine::physics
