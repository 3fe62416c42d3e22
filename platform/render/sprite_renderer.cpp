#include "platform/render/sprite_renderer.h"

#include "platform/scene/transform.h"

namespace engine {

void SpriteRenderer::corners(Vec3 (&out)[4]) const {
    Vec2 lo = sprite->localMin(), hi = lo + sprite->size();
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    const Mat4& m = transform().localToWorld();
    out[0] = m.multiplyPoint({lo.x * sx, lo.y * sy, 0});
    out[1] = m.multiplyPoint({hi.x * sx, lo.y * sy, 0});
    out[2] = m.multiplyPoint({hi.x * sx, hi.y * sy, 0});
    out[3] = m.multiplyPoint({lo.x * sx, hi.y * sy, 0});
}

Bounds SpriteRenderer::worldBounds() const {
    if (!sprite) return {transform().position(), {}};
    Vec3 c[4];
    corners(c);
    Bounds b{c[0], {}};
    for (int k = 1; k < 4; ++k) b.grow(c[k]);
    return b;
}

void SpriteRenderer::emit(RenderContext& ctx) {
    if (!sprite || !sprite->texture()) return;
    const Material& m = material ? *material : Material::fallback();
    Vec3 c[4];
    corners(c);
    Color32 col = modulate(color, m.color);
    Vec2 a = sprite->uvMin(), b = sprite->uvMax();
    ctx.begin(DrawKind::Sprite, sprite->texture().get(), m.blend(), material.get());
    ctx.quad(c, {col, col, col, col}, {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
}

}  // namespace engine
