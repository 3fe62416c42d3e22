#pragma once

#include <string>
#include <vector>

#include "platform/base/vec.h"

namespace game {

// Triangulates a fill outline (the inside, or a box around it for an inverted fill), optionally with its
// edges subdivided and a grid of inner points.
class Tarn2D_FillTriangulator {
   public:
    // Why a fill made no triangles.
    enum class Failure { None, TooFewPoints, SelfIntersecting, Refused };

    // Replaces points by the triangle corners (three per triangle, clockwise, none shared) and returns their
    // indices 3t, 3t + 1, 3t + 2. An outline that cannot be filled gives no triangles, an empty point list
    // and the reason in failure (with detail).
    static std::vector<int> Triangulate(std::vector<engine::Vec2>& points, bool inverted, engine::Vec2 border,
                                        float splitDistance, Failure* failure = nullptr,
                                        std::string* detail = nullptr);

    // Most points the subdivision inserts into one edge, and most grid points of one fill.
    static constexpr int kMaxInsertsPerEdge = 10000;
    static constexpr double kMaxGridPoints = 4000000;
};

}  // namespace game
