#pragma once

#include <vector>

#include "platform/base/vec.h"

namespace engine::phys {

inline constexpr int kMaxPieceVertices = 8;
inline constexpr float kMinPieceArea = 1e-6f;
// Pieces weld points closer than this (half Box2D's linear slop), as Box2D itself would.
inline constexpr float kPieceWeld = 0.0025f;

struct Decomposition {
    std::vector<std::vector<Vec2>> pieces;  // convex, counter-clockwise, 3 to 8 points
    int droppedPieces = 0;                  // too thin or too small after welding
    bool incomplete = false;                // a region could not be fully triangulated
};

// Convex pieces covering the even-odd region of cleaned loops: ear clipping with holes bridged to their
// outer loop, then neighbouring triangles merged while the result stays convex (Hertel-Mehlhorn).
Decomposition decompose(const std::vector<std::vector<Vec2>>& loops, int maxVertices = kMaxPieceVertices);

// The convex hull of points after welding, counter-clockwise; empty when fewer than 3 points remain or
// the piece is too small or too thin for Box2D.
std::vector<Vec2> convexPiece(const std::vector<Vec2>& points);

}  // namespace engine::phys
