#include "platform/render/camera_view.h"

#include <cmath>

namespace engine {

bool CameraView::intersects(const Bounds& b) const {
    if (!isFinite(b.center) || !isFinite(b.extents)) return false;
    Vec3 lo = b.min(), hi = b.max();
    const float* m = worldToCamera.m;
    if (m[1] == 0 && m[2] == 0 && m[4] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0) {
        // A view along a world axis: the box stays a box in camera space, and for each plane the corner
        // farthest inside decides (the same answer as testing all eight).
        Vec3 a = toCamera(lo), c = toCamera(hi);
        const Vec3 clo = min(a, c), chi = max(a, c);
        auto outside = [&](float pa, float pb, float pc, float d) {
            float x = pa >= 0 ? chi.x : clo.x, y = pb >= 0 ? chi.y : clo.y, z = pc >= 0 ? chi.z : clo.z;
            return !(pa * x + pb * y + pc * z + d >= 0);
        };
        if (outside(0, 0, 1, -nearClip) || outside(0, 0, -1, farClip)) return false;
        if (orthographic) {
            float hw = orthographicSize * aspect, hh = orthographicSize;
            return !(outside(1, 0, 0, hw) || outside(-1, 0, 0, hw) || outside(0, 1, 0, hh) ||
                     outside(0, -1, 0, hh));
        }
        float tx = tanHalfFov * aspect, ty = tanHalfFov;
        return !(outside(-1, 0, tx, 0) || outside(1, 0, tx, 0) || outside(0, -1, ty, 0) ||
                 outside(0, 1, ty, 0));
    }
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = toCamera({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    // Each plane as a x + b y + c z + d >= 0 inside.
    auto allOutside = [&](float a, float bb, float c, float d) {
        for (auto& p : corners)
            if (a * p.x + bb * p.y + c * p.z + d >= 0) return false;
        return true;
    };
    if (allOutside(0, 0, 1, -nearClip) || allOutside(0, 0, -1, farClip)) return false;
    if (orthographic) {
        float hw = orthographicSize * aspect, hh = orthographicSize;
        return !(allOutside(1, 0, 0, hw) || allOutside(-1, 0, 0, hw) || allOutside(0, 1, 0, hh) ||
                 allOutside(0, -1, 0, hh));
    }
    float tx = tanHalfFov * aspect, ty = tanHalfFov;
    // x <= z tx  ->  -x + tx z >= 0, and so on.
    return !(allOutside(-1, 0, tx, 0) || allOutside(1, 0, tx, 0) || allOutside(0, -1, ty, 0) ||
             allOutside(0, 1, ty, 0));
}

}  // namespace engine
