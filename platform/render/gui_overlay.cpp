/*
 * Forwards a GUI quad straight to the current RenderSystem; nothing is stored or checked here.
 */
#include "platform/render/gui_overlay.h"

#include "platform/render/render_system.h"

namespace engine::gui {

void drawTexture(const Rect& rectPx, const std::shared_ptr<Texture2D>& texture, const Color& color) {
    RenderSystem::current().addOverlay(rectPx, texture, color);
}

}  // namespace engine::gui
