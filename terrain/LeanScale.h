#pragma once

#include <algorithm>
#include <cmath>

#include "platform/base/vec.h"

namespace game {

// 1 / |cos| of the angle between a vertex normal and its edge's normal, so a strip or surface keeps its
// thickness across the edge. |cos| is held at 0.1 or more: hairpins would otherwise spike without bound. A
// (nearly) zero vector makes the angle 0.
inline float leanScale(engine::Vec2 normal, engine::Vec2 edgeNormal) {
    float la = normal.length(), lb = edgeNormal.length();
    if (la < engine::kVecEpsilon || lb < engine::kVecEpsilon) return 1;
    float c = std::clamp(engine::dot(normal, edgeNormal) / (la * lb), -1.f, 1.f);
    return 1.f / std::max(0.1f, std::fabs(c));
}

}  // namespace game
