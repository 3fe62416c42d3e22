/*
 * Checks how a polygon cleans its input points and how it answers point queries. Exact repeats
 * must go while near duplicates stay, and too few distinct points or non-finite ones must throw
 * from the constructor. The query tests share a square with a hole, and the batch filter is
 * measured against the single-point test, so a change to the epsilon band must reach both.
 */
#include "platform/geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine::geom {
namespace {

struct DedupCase {
    const char* name;
    std::vector<Point> in;
    std::vector<Point> kept;
};

TEST(Polygon, DropsEveryExactRepeatOfAnEarlierPoint) {
    const std::vector<DedupCase> cases = {
        {"plain", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"closing point", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"joint repeated", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"non-consecutive", {{0, 0}, {2, 0}, {1, 1}, {2, 0}, {0, 2}}, {{0, 0}, {2, 0}, {1, 1}, {0, 2}}},
        {"negative zero", {{0, 0}, {-0.0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"near duplicate kept", {{0, 0}, {1e-7, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1e-7, 0}, {1, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        // Order matters in this comparison: a repeat is removed and the first occurrence keeps its
        // place, so the second (2, 0) of "non-consecutive" goes and (1, 1) stays third.
        EXPECT_EQ(Polygon(c.in).Points(), c.kept) << c.name;
    }
}

TEST(Polygon, RefusesFewerThanThreeDistinctOrNonFinitePoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<Point>> cases = {
        {},
        {{1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}},
        {{0, 0}, {1, 0}, {nan, 1}},
        {{0, 0}, {1, 0}, {1, inf}},
    };
    for (const auto& points : cases) {
        EXPECT_THROW(Polygon{points}, std::invalid_argument) << points.size();
    }
}

// A 10 x 10 square with a 2 x 2 hole in the middle: epsilon is 1e-5.
Polygon SquareWithHole() {
    Polygon p({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    p.AddHole(Polygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}}));
    return p;
}

TEST(Polygon, ContainsExcludesHolesAndAnEpsilonBandAroundEveryConstraint) {
    const Polygon p = SquareWithHole();
    ASSERT_DOUBLE_EQ(p.Epsilon(), 1e-5);
    struct Case {
        Point at;
        bool inside;
    };
    // The band has width 1e-5 on both sides of an edge. Near the hole's left edge at x = 4, a
    // point 0.9e-5 away is refused and one 1.1e-5 away is accepted.
    const std::vector<Case> cases = {
        {{2, 2}, true},
        {{5, 5}, false},
        {{11, 5}, false},
        {{-1, 5}, false},
        {{0, 5}, false},
        {{0.5e-5, 5}, false},
        {{2e-5, 5}, true},
        {{5, 10 - 0.9e-5}, false},
        {{4 - 0.9e-5, 5}, false},
        {{4 - 1.1e-5, 5}, true},
        {{6 + 2e-5, 6 + 2e-5}, true},
        {{6.5e-6, 6.5e-6}, false},
        {{5, 4}, false},
        {{5, 0}, false},
        {{10, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.Contains(c.at), c.inside) << c.at.x << "," << c.at.y;
    }
}

TEST(Polygon, FilterInsideAgreesWithContainsOnRowsThatRunAlongEdges) {
    const Polygon p = SquareWithHole();
    std::vector<Point> grid;
    for (double y : {0.0, 1e-6, 2.0, 4.0, 4.000001, 5.0, 6.0, 9.9999, 10.0}) {
        // A row has 25 points, x = -1 to 11. Row 2 keeps x = 0.5 to 9.5, which is 19; a row at the
        // hole also loses x = 4 to 6, five points, leaving 14. Row 1e-6 keeps none because it lies
        // within epsilon of the bottom edge.
        for (double x = -1; x <= 11; x += 0.5) grid.push_back({x, y});
    }
    grid.push_back({std::numeric_limits<double>::quiet_NaN(), 5});
    std::vector<Point> want;
    for (const Point& g : grid) {
        if (p.Contains(g)) want.push_back(g);
    }
    EXPECT_EQ(p.FilterInside(grid), want);
    // Rows 2 and 9.9999 keep 19 points each; the four rows touching the hole keep 14; the others none.
    EXPECT_EQ(want.size(), 2u * 19 + 4u * 14);
}

TEST(Polygon, FilterInsideScansMixedOrderPointsByRow) {
    const Polygon p({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // The result keeps the input order although rows y = 1 and y = 3 alternate; (2, 4) lies on the
    // top edge and is dropped.
    const std::vector<Point> pts = {{3, 1}, {5, 1}, {1, 3}, {1, 1}, {2, 4}, {-1, 3}};
    EXPECT_EQ(p.FilterInside(pts), (std::vector<Point>{{3, 1}, {1, 3}, {1, 1}}));
}

}  // namespace
}  // namespace engine::geom
