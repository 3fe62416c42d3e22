#pragma once

#include "platform/base/vec.h"

namespace engine {

// Axis-aligned box given by its centre and half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static constexpr Bounds fromMinMax(const Vec3& lo, const Vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.f; }

    // Grows to include a point or another box.
    constexpr void grow(const Vec3& p) { *this = fromMinMax(engine::min(min(), p), engine::max(max(), p)); }
    constexpr void grow(const Bounds& b) {
        *this = fromMinMax(engine::min(min(), b.min()), engine::max(max(), b.max()));
    }
    // Adds amount to the size on each axis (half of it on each side).
    constexpr void expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    constexpr void expand(const Vec3& amount) { extents += amount * 0.5f; }

    // Edges count as inside.
    constexpr bool contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool intersects(const Bounds& b) const {
        Vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
