#pragma once

#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/vec.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace engine {

// A point of a line or trail strip, in world space.
struct StripPoint {
    Vec3 position;
    float width = 1;
    Color color = Color::white();
    float u = 0;  // before the material's scale and offset
};

// A point of the strip as drawn: centre, side offset (half width along the joint normal), colour and final u.
struct StripStation {
    Vec3 position;
    Vec2 side;
    Color color;
    float u = 0;
};

// Draws points as a strip in the xy plane with the material's texture; a Repeat texture's strip is cut at
// integer u so each quad lies inside one tile. scratch is reused between calls.
void emitStrip(RenderContext& ctx, DrawKind kind, const std::vector<StripPoint>& points,
               const Material& material, const Material* provenance, std::vector<StripStation>& scratch);

// World bounds of a strip (points grown by half their width in x and y).
Bounds stripBounds(const std::vector<StripPoint>& points);

}  // namespace engine
