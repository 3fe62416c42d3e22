/*
 * Checks the yes-or-no answer to whether edges of a set of polygons touch or cross, within one
 * ring, between an outline and its holes, or between polygons. Neighbouring edges that merely
 * share their common vertex do not count, but overlapping neighbours and any other contact do.
 * Each table row builds its polygons through the constructor and AddHole, so repeated points are
 * gone before the edges are tested.
 */
#include "platform/geom/segment_intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::geom {
namespace {

using Ring = std::vector<Point>;

struct Case {
    const char* name;
    std::vector<Ring> outlines;  // one polygon each
    std::vector<Ring> holes;     // added to the first polygon
    bool intersects;
};

// Builds 2 * teeth + 1 points alternating between y = 0 and y = 1, closed by two corners at y =
// -3. With 50 teeth that is 103 points whose edges meet only at shared vertices.
Ring Zigzag(int teeth) {
    Ring r;
    for (int i = 0; i <= 2 * teeth; ++i) r.push_back({double(i), i % 2 ? 1.0 : 0.0});
    r.push_back({double(2 * teeth), -3});
    r.push_back({0, -3});
    return r;
}

TEST(SegmentsIntersect, FindsEveryKindOfContactBetweenEdges) {
    const Ring square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The last row shows the effect of dropping repeats: the second (5, 6) and (5, 10) go, so (6,
    // 6) joins directly to (0, 10) and crosses the slit edge at x = 5.
    const std::vector<Case> cases = {
        {"square", {square}, {}, false},
        {"triangle", {{{0, 0}, {1, 0}, {0, 1}}}, {}, false},
        {"straight edge split into collinear runs",
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}},
         {},
         false},
        {"vertical runs", {{{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-1, 0}}}, {}, false},
        {"zig-zag", {Zigzag(50)}, {}, false},
        {"bow tie", {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}}, {}, true},
        {"hairpin folds back", {{{0, 0}, {4, 0}, {2, 0}, {2, 2}}}, {}, true},
        {"vertex on a later edge", {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}}, {}, true},
        {"path crossing itself", {{{0, 0}, {6, 0}, {6, 3}, {2, -1}, {1, 5}}}, {}, true},
        {"hole inside", {square}, {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, false},
        {"hole crossing the outline", {square}, {{{8, 4}, {12, 4}, {12, 6}, {8, 6}}}, true},
        {"hole vertex on the outline", {square}, {{{5, 0}, {7, 3}, {3, 3}}}, true},
        {"hole sharing an outline vertex", {square}, {{{0, 0}, {3, 1}, {1, 3}}}, true},
        {"hole edge along the outline", {square}, {{{2, 0}, {4, 0}, {3, 2}}}, true},
        {"two apart", {square, {{20, 0}, {30, 0}, {30, 10}}}, {}, false},
        {"two overlapping", {square, {{5, 5}, {30, 0}, {30, 10}}}, {}, true},
        {"two touching along an edge", {square, {{10, 2}, {20, 2}, {10, 8}}}, {}, true},
        {"keyhole after repeats are dropped",
         {{{0, 0},
           {10, 0},
           {10, 10},
           {5, 10},
           {5, 6},
           {4, 6},
           {4, 4},
           {6, 4},
           {6, 6},
           {5, 6},
           {5, 10},
           {0, 10}}},
         {},
         true},
    };
    for (const auto& c : cases) {
        std::vector<Polygon> polygons;
        for (const Ring& r : c.outlines) polygons.emplace_back(r);
        // Holes go to the first polygon, so a row needs at least one outline.
        for (const Ring& h : c.holes) polygons.front().AddHole(Polygon(h));
        EXPECT_EQ(SegmentsIntersect(polygons), c.intersects) << c.name;
    }
}

// Long outlines that come nearly sorted along the sweep, as terrain does: one contact far along is found.
TEST(SegmentsIntersect, LongNearlySortedOutlines) {
    struct Long {
        const char* name;
        int moved;  // index of the ground point dropped below the skirt, or -1
        bool intersects;
    };
    const Long cases[] = {{"ground and skirt", -1, false}, {"one point through the skirt", 19990, true}};
    for (const Long& c : cases) {
        Ring r;
        for (int i = 0; i < 20000; ++i) r.push_back({double(i), 5 + std::sin(i * 0.05)});
        // The ground stays between y = 4 and y = 6 and the skirt lies at y = -5. Dropping point
        // 19990 to -10 sends its two edges through the skirt's first segment, from x = 19999 to
        // 13000.
        if (c.moved >= 0) r[c.moved].y = -10;
        r.insert(r.end(), {{19999, -5}, {13000, -5}, {6000, -5}, {0, -5}});
        EXPECT_EQ(SegmentsIntersect({Polygon(r)}), c.intersects) << c.name;
    }
}

TEST(SegmentsIntersect, NoPolygonsNoIntersection) { EXPECT_FALSE(SegmentsIntersect({})); }

}  // namespace
}  // namespace engine::geom
