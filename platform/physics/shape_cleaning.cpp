/*
 * Reduces raw point paths to loops and lines fit for Box2D, and answers area, containment and
 * nesting questions about loops. Both public cleaners run clean(), which edits the points in
 * place: non-finite points go first, then near-duplicate and collinear passes alternate until the
 * path settles. Removals are counted in the caller's CleanReport, which adds up over several calls
 * until describe() turns it into text. The area and containment functions do no cleaning of their
 * own.
 */
#include "platform/physics/shape_cleaning.h"

#include <cmath>

namespace engine::phys {
namespace {

// Compacts in place and keeps the order. It has to run first: comparisons with NaN are false, so
// such a point would pass the distance tests below as a good one.
void dropNonFinite(std::vector<Vec2>& pts, CleanReport& r) {
    size_t w = 0;
    for (const Vec2& p : pts) {
        if (isFinite(p))
            pts[w++] = p;
        else
            ++r.nonFinite;
    }
    pts.resize(w);
}

void dropNearDuplicates(std::vector<Vec2>& pts, bool closed, CleanReport& r) {
    if (pts.empty()) return;
    const float d2 = kWeldDistance * kWeldDistance;
    size_t w = 1;
    for (size_t i = 1; i < pts.size(); ++i) {
        // Measures from the last kept point, not the last input point, so a dense run is thinned
        // and not wiped out. With x at 0, 0.006 and 0.012, the second is dropped and the third
        // kept.
        if ((pts[i] - pts[w - 1]).sqrLength() < d2) {
            ++r.duplicates;
            continue;
        }
        pts[w++] = pts[i];
    }
    pts.resize(w);
    // In a loop the last point is also a neighbour of the first, as when a path repeats its start
    // to close itself. The first point stays, and the test repeats because the new last point may
    // be too close as well.
    while (closed && pts.size() > 1 && (pts.back() - pts.front()).sqrLength() < d2) {
        pts.pop_back();
        ++r.duplicates;
    }
}

bool collinear(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 ac = c - a;
    float len = ac.length();
    if (len < kWeldDistance) return true;  // a spike going back onto itself
    // The cross product over the length of ac is the distance of b from the line. For (0, 0), (1,
    // 0.0004), (2, 0) it is 0.0008 / 2 = 0.0004, so the middle point goes.
    return std::fabs(cross(ac, b - a)) / len <= kCollinearDistance;
}

// Removes collinear middle points; for loops every point has two neighbours.
bool dropCollinear(std::vector<Vec2>& pts, bool closed, CleanReport& r) {
    bool changed = false;
    size_t n = pts.size();
    if (n < 3) return false;
    std::vector<Vec2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The ends of an open path are kept, since they have only one neighbour.
        bool end = !closed && (i == 0 || i == n - 1);
        if (!end) {
            // Uses the last kept point, so dropping one point is taken into account when judging
            // the next. At the start of a loop nothing is kept yet, and the last input point
            // stands in.
            Vec2 prev = out.empty() ? pts[(i + n - 1) % n] : out.back();
            Vec2 next = pts[(i + 1) % n];
            if (collinear(prev, pts[i], next)) {
                ++r.collinear;
                changed = true;
                continue;
            }
        }
        out.push_back(pts[i]);
    }
    pts.swap(out);
    return changed;
}

bool clean(std::vector<Vec2>& pts, bool closed, CleanReport& r) {
    dropNonFinite(pts, r);
    const size_t minimum = closed ? 3 : 2;
    // Removing a point can make new duplicates or collinear runs; a few passes settle it.
    for (int pass = 0; pass < 8; ++pass) {
        dropNearDuplicates(pts, closed, r);
        if (pts.size() < minimum) break;
        if (!dropCollinear(pts, closed, r)) break;
    }
    // The last collinear pass can leave a new duplicate, also across the closing pair.
    dropNearDuplicates(pts, closed, r);
    // A loop folded back onto itself (a line walked there and back) has no area; chains reject it.
    bool folded =
        closed && pts.size() >= minimum && std::fabs(signedArea2(pts)) < kWeldDistance * kWeldDistance;
    // On failure the points are cleared, so a caller that ignores the result is left with an empty
    // path and not a broken one. A folded loop counts as a dropped loop.
    if (pts.size() < minimum || folded) {
        pts.clear();
        ++(closed ? r.droppedLoops : r.droppedPaths);
        return false;
    }
    return true;
}

}  // namespace

// Lists the non-zero counts separated by commas, and gives an empty string when any() is false.
std::string CleanReport::describe() const {
    std::string s;
    auto add = [&](int n, const char* what) {
        if (!n) return;
        if (!s.empty()) s += ", ";
        s += std::to_string(n) + " " + what;
    };
    add(nonFinite, "non-finite points dropped");
    add(duplicates, "near-duplicate points dropped");
    add(collinear, "collinear points dropped");
    add(droppedLoops, "loops with fewer than 3 points dropped");
    add(droppedPaths, "paths with fewer than 2 points dropped");
    return s;
}

bool cleanLoop(std::vector<Vec2>& points, CleanReport& report) { return clean(points, true, report); }
bool cleanOpenPath(std::vector<Vec2>& points, CleanReport& report) { return clean(points, false, report); }

float signedArea2(const std::vector<Vec2>& loop) {
    // Summed in double because the products nearly cancel for a small loop far from the origin. A
    // counter-clockwise unit square gives 2, and an empty loop gives 0.
    double a = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const Vec2& p = loop[i];
        const Vec2& q = loop[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a);
}

bool loopContains(const std::vector<Vec2>& loop, Vec2 p) {
    bool inside = false;
    // j trails i by one, starting at the last point so that the closing edge is included. For an
    // empty loop n - 1 wraps around, but the body never runs.
    for (size_t i = 0, n = loop.size(), j = n - 1; i < n; j = i++) {
        const Vec2& a = loop[i];
        const Vec2& b = loop[j];
        // Counts edges crossed to the right of p. One strict and one non-strict side means a
        // vertex level with p is not counted twice, and horizontal edges are skipped, which keeps
        // the divisor below from being zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

bool evenOddContains(const std::vector<std::vector<Vec2>>& loops, Vec2 p) {
    bool inside = false;
    for (auto& l : loops)
        if (loopContains(l, p)) inside = !inside;
    return inside;
}

// Tests a single point per loop, so the depth holds for the whole loop only when loops do not
// cross. An outer square, its hole and an island in the hole give 0, 1 and 2.
std::vector<int> nestingDepths(const std::vector<std::vector<Vec2>>& loops) {
    std::vector<int> depth(loops.size(), 0);
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].empty()) continue;
        // The middle of the first edge is less likely to sit on another loop than a vertex.
        Vec2 probe = (loops[i][0] + loops[i][1 % loops[i].size()]) * 0.5f;
        for (size_t j = 0; j < loops.size(); ++j)
            if (j != i && loops[j].size() >= 3 && loopContains(loops[j], probe)) ++depth[i];
    }
    return depth;
}

}  // namespace engine::phys
