#pragma once

namespace engine::render {

// Registers the render components, their enums, the field kinds of sprites, textures and materials (read as
// {"asset": "path"}) and the .png, .jpg and .material.json loaders. Safe to call more than once.
void registerTypes();

}  // namespace engine::render
