#pragma once

#include <string>
#include <vector>

#include "platform/base/vec.h"

namespace engine::phys {

// Points closer than this (in metres, body space) to the previous kept point are dropped.
inline constexpr float kWeldDistance = 0.01f;
// A middle point nearer than this to the line through its neighbours is dropped.
inline constexpr float kCollinearDistance = 0.0005f;

// What cleaning removed during one rebuild; turned into one log line.
struct CleanReport {
    int nonFinite = 0;
    int duplicates = 0;
    int collinear = 0;
    int droppedLoops = 0;
    int droppedPaths = 0;
    bool any() const { return nonFinite || duplicates || collinear || droppedLoops || droppedPaths; }
    std::string describe() const;
};

// Cleans a closed loop in place (no closing duplicate kept); false when fewer than 3 points remain.
bool cleanLoop(std::vector<Vec2>& points, CleanReport& report);
// Cleans an open path in place; false when fewer than 2 points remain.
bool cleanOpenPath(std::vector<Vec2>& points, CleanReport& report);

// Twice the signed area; positive for counter-clockwise loops.
float signedArea2(const std::vector<Vec2>& loop);
// Even-odd point test against one loop.
bool loopContains(const std::vector<Vec2>& loop, Vec2 p);
// Even-odd point test against a set of loops.
bool evenOddContains(const std::vector<std::vector<Vec2>>& loops, Vec2 p);
// Nesting depth of each loop: how many of the other loops contain it.
std::vector<int> nestingDepths(const std::vector<std::vector<Vec2>>& loops);

}  // namespace engine::phys
