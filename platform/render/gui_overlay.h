#pragma once

#include <memory>

#include "platform/base/color.h"
#include "platform/base/rect.h"

namespace engine {
class Texture2D;
}

namespace engine::gui {

// Appends a screen quad to the overlay of this GUI pass: rectPx in pixels with the origin at the top-left,
// y down. Overlay quads are drawn in call order over every camera after the GUI pass and emptied with it.
// A null texture draws the colour alone.
void drawTexture(const Rect& rectPx, const std::shared_ptr<Texture2D>& texture,
                 const Color& color = Color::white());

}  // namespace engine::gui
