/*
 * Stands in for a screen without keeping pixels: a clear stores its colour for the current target
 * or the screen, whatever the viewport, and a read returns w * h copies of it.
 */
#include "platform/render/backend.h"
#include "platform/render/render_texture.h"

namespace engine {

void RecordingBackend::clear(const Viewport&, const Color& color) {
    Color32 c(color);
    if (target_)
        target_->clearColor = c;
    else
        screenClear_ = c;
}

bool RecordingBackend::readPixels(const RenderTexture* source, int, int, int w, int h,
                                  std::vector<Color32>& out) {
    out.assign(static_cast<size_t>(w) * h, source ? source->clearColor : screenClear_);
    return true;
}

}  // namespace engine
