#include "platform/render/camera_view.h"

#include <cmath>

namespace engine {

bool CameraView::intersects(const Bounds& b) const {
    if (!isFinite(b.center) || !isFinite(b.extents)) return false;
    Vec3 lo = b.min(), hi = b.max();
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
