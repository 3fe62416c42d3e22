#pragma once

namespace game {

// Registers the core's component types, records and enumerations with the data layer (so scenes and
// templates can name them) and its after-first-scene-load hook. Safe to call more than once; the
// executable calls it before the first scene loads.
void registerCoreTypes();

}  // namespace game
