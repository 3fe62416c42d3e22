/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates. Creation normalizes its input first, so the later size and coordinate getters
 * divide without checking. A sprite may have no texture; its rectangle is then kept as given.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, const Rect& rectPx, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    Rect r = rectPx;
    if (texture) {
        // Taking min and max first also turns a negative width or height into a positive one. With
        // a texture 64 wide, x = 50 and width = 30 give x0 = 50, x1 = 64 and a width of 14.
        float x0 = std::clamp(std::min(r.xMin(), r.xMax()), 0.f, float(texture->width()));
        float x1 = std::clamp(std::max(r.xMin(), r.xMax()), 0.f, float(texture->width()));
        float y0 = std::clamp(std::min(r.yMin(), r.yMax()), 0.f, float(texture->height()));
        float y1 = std::clamp(std::max(r.yMin(), r.yMax()), 0.f, float(texture->height()));
        Rect clipped{x0, y0, x1 - x0, y1 - y0};
        if (!(clipped == r) || !std::isfinite(r.x + r.y + r.width + r.height)) {
            log::warning("sprite on '" + texture->name + "': rectangle outside the texture, clipped");
            r = clipped;
        }
    }
    // Written as !(x > 0) so that NaN is caught too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        log::warning("sprite: pixels per unit must be above 0; using 100");
        pixelsPerUnit = 100;
    }
    if (!isFinite(pivot)) pivot = {0.5f, 0.5f};
    s->texture_ = std::move(texture);
    s->rect_ = r;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // The size is read before the texture pointer is moved away below.
    Rect r{0, 0, texture ? float(texture->width()) : 0.f, texture ? float(texture->height()) : 0.f};
    auto s = create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
    if (s->texture_) s->name = s->texture_->name;
    return s;
}

Vec2 Sprite::uvMin() const {
    if (!texture_) return {0, 0};
    return {rect_.x / texture_->width(), rect_.y / texture_->height()};
}

Vec2 Sprite::uvMax() const {
    if (!texture_) return {1, 1};
    return {(rect_.x + rect_.width) / texture_->width(), (rect_.y + rect_.height) / texture_->height()};
}

}  // namespace engine
