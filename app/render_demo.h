#pragma once

namespace app {

// Builds the rendering demo in code: a camera tagged MainCamera at (0, 0, -10), a vertex-coloured strip mesh
// with a repeating texture, sprites in a sorting group, a line, a trail on a moving object and one text per
// script. Stands in for the render_demo scene file until scenes come from data.
void buildRenderDemo();

}  // namespace app
