#pragma once

#include <memory>

#include "platform/render/color_target.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

// Draws a sprite as a quad through the object's full transform (zero or negative scale allowed).
class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer>, public ColorTarget {
   public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    std::shared_ptr<Material> material;  // shared; null draws as white Unlit/Transparent

    static void declareFields(Fields<SpriteRenderer>& f) {
        Renderer::declareBaseFields(f);
        f("sprite", &SpriteRenderer::sprite);
        f("material", &SpriteRenderer::material);
        f("color", &SpriteRenderer::color);
        f("flipX", &SpriteRenderer::flipX);
        f("flipY", &SpriteRenderer::flipY);
    }

    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;
    Color getColor() const override { return color; }
    void setColor(const Color& c) override { color = c; }

   private:
    // The quad's world corners, kept while the transform's stamp, the sprite's rectangle and the flips stay.
    using Quad = Vec3[4];
    const Quad& corners() const;
    mutable Vec3 corners_[4];
    mutable Bounds bounds_;
    mutable uint64_t cornersStamp_ = 0;
    mutable Vec2 cornersMin_, cornersSize_;
    mutable bool cornersFlipX_ = false, cornersFlipY_ = false, cornersValid_ = false;
};

}  // namespace engine
