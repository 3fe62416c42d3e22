#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/strip.h"

namespace engine {

// Stretch: u runs 0..1 over the whole length; Tile: u is the distance in world units.
enum class LineTextureMode { Stretch, Tile };

// A polyline drawn as a strip in the xy plane, width and colour interpolated along its length.
class LineRenderer : public ComponentT<LineRenderer, Renderer> {
   public:
    bool useWorldSpace = true;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::shared_ptr<Material> material;  // shared; null draws as white Unlit/Transparent

    static void declareFields(Fields<LineRenderer>& f) {
        Renderer::declareBaseFields(f);
        f("positions", &LineRenderer::positions_);
        f("useWorldSpace", &LineRenderer::useWorldSpace);
        f("startWidth", &LineRenderer::startWidth);
        f("endWidth", &LineRenderer::endWidth);
        f("widthMultiplier", &LineRenderer::widthMultiplier);
        f("startColor", &LineRenderer::startColor);
        f("endColor", &LineRenderer::endColor);
        f("textureMode", &LineRenderer::textureMode);
        f("material", &LineRenderer::material);
    }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; below 0 gives 0.
    void setPositionCount(int n);
    // An index outside the points is logged and ignored (get gives the origin).
    void setPosition(int i, const Vec3& p);
    Vec3 getPosition(int i) const;
    void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }

    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;

   private:
    void build(std::vector<StripPoint>& out) const;
    std::vector<Vec3> positions_;
    mutable std::vector<StripPoint> points_;
    std::vector<StripStation> stations_;
};

}  // namespace engine
