#pragma once

#include <optional>

#include "platform/base/vec.h"

namespace engine {

// A half-line; the direction is kept at unit length, so distances along it are lengths.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vec3 point(float t) const { return origin + direction * t; }
};

// The points p with dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    // A zero normal is logged and gives a plane that no ray hits.
    static Plane fromNormalAndPoint(const Vec3& normal, const Vec3& point);

    float signedDistance(const Vec3& p) const { return dot(normal, p) + distance; }
    // Distance along the ray to the plane; none when the ray is parallel to it or points away.
    std::optional<float> raycast(const Ray& ray) const;
};

}  // namespace engine
