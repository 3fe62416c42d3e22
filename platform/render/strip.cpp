/*
 * Expands a centre line into textured quads. Points first become stations with a side offset and a
 * final u, with extra stations inserted at tile borders for repeating textures. Each neighbouring
 * pair of stations then yields one quad of two triangles. The bounds function works from the
 * points alone and needs no stations.
 */
#include "platform/render/strip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The negated test sends NaN to 0.
float clamp01(float v) { return !(v > 0) ? 0.f : (v < 1 ? v : 1.f); }

// Half width along the joint normal in the xy plane, mitred and limited at sharp corners.
Vec2 sideOffset(const std::vector<StripPoint>& p, size_t i) {
    auto segNormal = [&](size_t a, size_t b) {
        return (Vec2(p[b].position) - Vec2(p[a].position)).normalized().perpendicular();
    };
    Vec2 n;
    if (i == 0) {
        n = segNormal(0, 1);
    } else if (i + 1 == p.size()) {
        n = segNormal(i - 1, i);
    } else {
        Vec2 a = segNormal(i - 1, i), b = segNormal(i, i + 1);
        n = (a + b).normalized();
        // A line that doubles back on itself has opposite normals that cancel out, so the incoming
        // segment's normal is used.
        if (n.sqrLength() == 0) n = a;
        float c = dot(n, a);
        // c is the cosine of half the turn, and dividing by it keeps the strip's width constant
        // through the joint. A 90 degree turn gives c = 0.707 and a factor of 1.41; the 0.5 floor
        // limits the factor to 2 on sharper turns.
        n = n * (1.f / std::max(c, 0.5f));
    }
    return n * (p[i].width * 0.5f);
}

// Cuts between stations above this many tiles are not made (the rest keeps clamped coordinates).
constexpr float kMaxCutsPerSegment = 100000;

}  // namespace

void emitStrip(RenderContext& ctx, DrawKind kind, const std::vector<StripPoint>& points,
               const Material& material, const Material* provenance, std::vector<StripStation>& st) {
    // One point has no direction, and the side offset reads points 0 and 1.
    if (points.size() < 2) return;
    const Texture2D* tex = material.mainTexture.get();
    const bool repeat = tex && tex->wrapMode == WrapMode::Repeat;
    const Vec2 s = material.mainTextureScale, o = material.mainTextureOffset;
    const float v0 = clamp01(o.y), v1 = clamp01(s.y + o.y);

    st.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        StripStation q{points[i].position, sideOffset(points, i), points[i].color, points[i].u * s.x + o.x};
        if (repeat && i > 0) {
            // A copy, because the push_back calls below may reallocate st and would invalidate a
            // reference.
            const StripStation a = st.back();
            // Cuts fall strictly between the two ends: u from 0.5 to 2.25 is cut at 1 and 2, the
            // first at t = 0.5 / 1.75 = 0.29. Equal ends give no cut, so the division by their
            // difference is never by zero.
            float lo = std::min(a.u, q.u), hi = std::max(a.u, q.u);
            if (std::isfinite(lo) && std::isfinite(hi) && hi - lo < kMaxCutsPerSegment)
                for (float k = std::floor(lo) + 1; k < hi; ++k) {
                    float t = (k - a.u) / (q.u - a.u);
                    st.push_back({lerpFree(a.position, q.position, t), lerpFree(a.side, q.side, t),
                                  lerpFree(a.color, q.color, t), k});
                }
        }
        st.push_back(q);
    }
    ctx.begin(kind, tex, material.blend(), provenance);
    DrawVertex v[4];
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const StripStation& a = st[i];
        const StripStation& b = st[i + 1];
        float ua = a.u, ub = b.u;
        if (repeat) {
            // Both ends shift by the same whole tile, so a quad from 1 to 2 maps to 0 to 1.
            // Wrapping each end separately would collapse it to 0 to 0.
            float tile = std::floor(std::min(ua, ub));
            if (std::isfinite(tile)) ua -= tile, ub -= tile;
        }
        ua = clamp01(ua), ub = clamp01(ub);
        Color32 ca(a.color * material.color), cb(b.color * material.color);
        const Vec3 corners[4] = {a.position + Vec3(a.side), a.position - Vec3(a.side),
                                 b.position - Vec3(b.side), b.position + Vec3(b.side)};
        const Color32 cols[4] = {ca, ca, cb, cb};
        const Vec2 uvs[4] = {{ua, v1}, {ua, v0}, {ub, v0}, {ub, v1}};
        bool ok = true;
        // All four vertices are converted before any is added, so a rejected corner drops the
        // whole quad and leaves no stray vertices in the list.
        for (int k = 0; k < 4 && ok; ++k) ok = ctx.vertex(corners[k], cols[k], uvs[k], v[k]);
        if (!ok) continue;
        int first = ctx.list.addVertex(v[0]);
        for (int k = 1; k < 4; ++k) ctx.list.addVertex(v[k]);
        ctx.list.addTriangle(first, first + 1, first + 2);
        ctx.list.addTriangle(first, first + 2, first + 3);
    }
    ctx.list.end();
}

Bounds stripBounds(const std::vector<StripPoint>& points) {
    if (points.empty()) return {};
    Bounds b{points[0].position, {}};
    for (auto& p : points) {
        float h = std::fabs(p.width) * 0.5f;
        b.grow(p.position + Vec3{h, h, 0});
        b.grow(p.position - Vec3{h, h, 0});
    }
    return b;
}

}  // namespace engine
