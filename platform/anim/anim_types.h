#pragma once

namespace engine::anim {

// Registers the animation components, records, enumerations and the curve key kind for scene files, and
// the .anim.json and .controller.json loaders (once).
void registerTypes();

}  // namespace engine::anim
