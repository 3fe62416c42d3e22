#pragma once

namespace game {

// Registers the terrain's components, records, enumerations and value kinds, the render and physics types
// they use, and the `.terrainmat.json` loader. Safe to call more than once.
void registerTerrainTypes();

}  // namespace game
