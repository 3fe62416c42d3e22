/*
 * Draws one texture, or a part of it, as a single quad over the widget, and can size the widget to
 * the pixels shown.
 */
#include "platform/ui/texture.h"

#include <cmath>

#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/widget_batch.h"

namespace engine::ui {

std::vector<Texture*> Texture::allActive() {
    std::vector<Texture*> out;
    for (Texture* t : World::current().findAll<Texture>())
        if (t->enabled()) out.push_back(t);
    return out;
}

void Texture::makePixelPerfect() {
    if (!mainTexture_) return;
    // A uvRect with a negative extent still needs a positive size: a texture 256 wide with a
    // uvRect width of -0.5 gives 128.
    setSize(std::fabs(static_cast<float>(mainTexture_->width()) * uvRect.width),
            std::fabs(static_cast<float>(mainTexture_->height()) * uvRect.height));
}

void Texture::draw(WidgetDraw& out) {
    if (!mainTexture_) return;
    Color32 col(out.color);
    if (col.a == 0) return;
    Rect r = localRect();
    out.quad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect.xMin(), uvRect.yMin()},
             {uvRect.xMax(), uvRect.yMax()}, mainTexture_, col);
}

}  // namespace engine::ui
