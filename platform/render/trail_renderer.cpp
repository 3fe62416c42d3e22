/*
 * Records where a moving object has been and turns the points into a strip whose width and colour
 * blend with distance from the object. beforeVisibility expires and extends points_, kept oldest
 * first, and build derives the strip from them. worldBounds and emit each refill strip_, so
 * neither relies on the other having run.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace engine {

void TrailRenderer::beforeVisibility() {
    // Written as a negation so that a NaN time also clears the trail.
    if (!(time > 0)) {
        points_.clear();
        return;
    }
    const double now = Time::now();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.time > time + 1e-9; }),
                  points_.end());
    Vec3 head = transform().position();
    if (emitting && (points_.empty() || (head - points_.back().position).length() >= minVertexDistance))
        points_.push_back({head, now});
}

void TrailRenderer::build(std::vector<StripPoint>& out) const {
    out.clear();
    if (points_.empty()) return;
    // Head first: the object, then the points from newest to oldest.
    Vec3 head = transform().position();
    StripPoint h;
    h.position = head;
    out.push_back(h);
    float total = 0;
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // A point just dropped coincides with the head and would add a zero-length segment.
        if (it == points_.rbegin() && (it->position - head).sqrLength() == 0) continue;
        StripPoint p;
        p.position = it->position;
        total += (p.position - out.back().position).length();
        p.u = total;
        out.push_back(p);
    }
    if (out.size() < 2) {
        out.clear();
        return;
    }
    for (auto& p : out) {
        // With total 4, a point at distance 1 gets f = 0.25, so widths 2 to 0 give 1.5 before the
        // multiplier.
        float f = total > 0 ? p.u / total : 0.f;
        p.width = (startWidth + (endWidth - startWidth) * f) * widthMultiplier;
        p.color = lerp(startColor, endColor, f);
        p.u = f;
    }
}

Bounds TrailRenderer::worldBounds() const {
    build(strip_);
    if (strip_.empty()) return {transform().position(), {}};
    return stripBounds(strip_);
}

void TrailRenderer::emit(RenderContext& ctx) {
    build(strip_);
    const Material& m = material ? *material : Material::fallback();
    emitStrip(ctx, DrawKind::Trail, strip_, m, material.get(), stations_);
}

}  // namespace engine
