/*
 * Turns a sprite into four world-space corners and submits them as one quad. Bounds queries and
 * drawing share a cached set of corners, rebuilt when one of its inputs differs.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/scene/transform.h"

namespace engine {

const SpriteRenderer::Quad& SpriteRenderer::corners() const {
    // Needs a non-null sprite; both callers check first.
    Vec2 lo = sprite->localMin(), size = sprite->size();
    const uint64_t stamp = transform().changeStamp();
    if (cornersValid_ && stamp == cornersStamp_ && lo == cornersMin_ && size == cornersSize_ &&
        flipX == cornersFlipX_ && flipY == cornersFlipY_)
        return corners_;
    Vec2 hi = lo + size;
    // Flipping mirrors about the pivot, which is the local origin: x from -0.25 to 0.75 becomes
    // 0.25 to -0.75.
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    const Mat4& m = transform().localToWorld();
    corners_[0] = m.multiplyPoint({lo.x * sx, lo.y * sy, 0});
    corners_[1] = m.multiplyPoint({hi.x * sx, lo.y * sy, 0});
    corners_[2] = m.multiplyPoint({hi.x * sx, hi.y * sy, 0});
    corners_[3] = m.multiplyPoint({lo.x * sx, hi.y * sy, 0});
    // Starts from a corner rather than a default box, so the world origin is not drawn into the
    // bounds.
    bounds_ = {corners_[0], {}};
    for (int k = 1; k < 4; ++k) bounds_.grow(corners_[k]);
    cornersStamp_ = stamp;
    cornersMin_ = lo;
    cornersSize_ = size;
    cornersFlipX_ = flipX;
    cornersFlipY_ = flipY;
    cornersValid_ = true;
    return corners_;
}

Bounds SpriteRenderer::worldBounds() const {
    if (!sprite) return {transform().position(), {}};
    corners();
    return bounds_;
}

void SpriteRenderer::emit(RenderContext& ctx) {
    if (!sprite || !sprite->texture()) return;
    const Material& m = material ? *material : Material::fallback();
    const Quad& c = corners();
    Color32 col = modulate(color, m.color);
    Vec2 a = sprite->uvMin(), b = sprite->uvMax();
    ctx.begin(DrawKind::Sprite, sprite->texture().get(), m.blend(), material.get());
    // Texture coordinates follow the corner order: lower left, lower right, upper right, upper
    // left.
    ctx.quad(c, {col, col, col, col}, {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
}

}  // namespace engine
