#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/strip.h"

namespace engine {

// A strip behind a moving object. Points are sampled at the start of each visibility pass: expired ones go,
// a new one is added once the object moved minVertexDistance from the newest; the object's position is
// always the head. Width and colour run from start (head) to end (tail).
class TrailRenderer : public ComponentT<TrailRenderer, Renderer> {
   public:
    struct Point {
        Vec3 position;
        double time = 0;  // scaled seconds when added
    };

    float time = 5;  // scaled seconds a point lives; <= 0 removes every point
    float startWidth = 1, endWidth = 0, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::shared_ptr<Material> material;  // shared; null draws as white Unlit/Transparent

    static void declareFields(Fields<TrailRenderer>& f) {
        Renderer::declareBaseFields(f);
        f("time", &TrailRenderer::time);
        f("startWidth", &TrailRenderer::startWidth);
        f("endWidth", &TrailRenderer::endWidth);
        f("widthMultiplier", &TrailRenderer::widthMultiplier);
        f("startColor", &TrailRenderer::startColor);
        f("endColor", &TrailRenderer::endColor);
        f("minVertexDistance", &TrailRenderer::minVertexDistance);
        f("emitting", &TrailRenderer::emitting);
        f("material", &TrailRenderer::material);
    }

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;
    void beforeVisibility() override;

   private:
    void build(std::vector<StripPoint>& out) const;
    std::vector<Point> points_;
    mutable std::vector<StripPoint> strip_;
    std::vector<StripStation> stations_;
};

}  // namespace engine
