#pragma once

namespace engine::ui {

// Registers the toolkit's component types, records and enumeration names with the scene loader, and the
// ".atlas.json" loader with the resource store. Safe to call more than once.
void registerTypes();

}  // namespace engine::ui
