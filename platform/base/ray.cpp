/*
 * Builds planes and finds where rays meet them, reporting a miss as an empty optional.
 */
#include "platform/base/ray.h"

#include <cmath>

#include "platform/base/log.h"

namespace engine {

Plane Plane::fromNormalAndPoint(const Vec3& normal, const Vec3& point) {
    Vec3 n = normal.normalized();
    if (n == Vec3{}) log::warning("Plane: zero normal; the plane cannot be hit");
    return {n, -dot(n, point)};
}

std::optional<float> Plane::raycast(const Ray& ray) const {
    float denom = dot(ray.direction, normal);
    // A zero normal gives 0 here and so never hits; the negated form rejects NaN too.
    if (!(std::fabs(denom) > 1e-6f)) return std::nullopt;
    float t = -signedDistance(ray.origin) / denom;
    if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
    return t;
}

}  // namespace engine
