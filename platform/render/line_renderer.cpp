/*
 * Turns a list of points into a strip with width, colour and texture coordinate per point. Both
 * worldBounds and emit rebuild it into the shared points_ buffer, so neither relies on the other
 * having run first.
 */
#include "platform/render/line_renderer.h"

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {

void LineRenderer::setPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }

void LineRenderer::setPosition(int i, const Vec3& p) {
    if (i < 0 || i >= positionCount()) {
        log::error("line '" + object().name() + "': setPosition(" + std::to_string(i) + ") outside " +
                   std::to_string(positionCount()) + " points; ignored");
        return;
    }
    positions_[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    // Unlike setPosition, a bad index is not logged.
    if (i < 0 || i >= positionCount()) return {};
    return positions_[static_cast<size_t>(i)];
}

void LineRenderer::build(std::vector<StripPoint>& out) const {
    out.clear();
    if (positions_.size() < 2) return;
    const Mat4& m = transform().localToWorld();
    float total = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        StripPoint p;
        p.position = useWorldSpace ? positions_[i] : m.multiplyPoint(positions_[i]);
        // Measured after the transform, so the object's scale counts. Points at 0, 3 and 4 along a
        // line store 0, 3 and 4, which become fractions 0, 0.75 and 1 below.
        if (i > 0) total += (p.position - out.back().position).length();
        p.u = total;  // distance for now
        out.push_back(p);
    }
    for (auto& p : out) {
        // The total is 0 when all points coincide; they then take the start width and colour.
        float f = total > 0 ? p.u / total : 0.f;
        p.width = (startWidth + (endWidth - startWidth) * f) * widthMultiplier;
        p.color = lerp(startColor, endColor, f);
        if (textureMode == LineTextureMode::Stretch) p.u = f;
    }
}

Bounds LineRenderer::worldBounds() const {
    build(points_);
    // With fewer than two points there is no strip, so the object's position stands in.
    if (points_.empty()) return {transform().position(), {}};
    return stripBounds(points_);
}

void LineRenderer::emit(RenderContext& ctx) {
    build(points_);
    const Material& m = material ? *material : Material::fallback();
    emitStrip(ctx, DrawKind::Line, points_, m, material.get(), stations_);
}

}  // namespace engine
