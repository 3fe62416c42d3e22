/*
 * Pins down the path geometry that terrain building rests on: classifying edges, grouping them
 * into runs, closing loops, measuring, smoothing and intersecting. Most functions are static and
 * work on plain point lists, so engine objects appear only where a path component is needed.
 * SplitSegments produces runs of point indices with a parallel list of directions, and CloseLoop
 * then edits both together. Many cases are degenerate lists, whose answers callers can rely on.
 */
#include <cfloat>

#include "terrain_fixture.h"

namespace terraintest {
namespace {

using game::Tarn2D_Path;
using D = EdgeDirection;

// The sign of x decides on diagonals, so (1, -1) is Top and (-1, 1) is Bottom. A zero vector
// counts as Top.
TEST(Tarn2DPath, EdgeDirectionsIncludingDiagonalsAndZero) {
    struct Case {
        Vec2 d;
        D want;
    } cases[] = {
        {{1, 0}, D::Top},  {{0, -1}, D::Right},  {{-1, 0}, D::Bottom},  {{0, 1}, D::Left}, {{1, 1}, D::Top},
        {{1, -1}, D::Top}, {{-1, 1}, D::Bottom}, {{-1, -1}, D::Bottom}, {{0, 0}, D::Top},
    };
    for (auto& c : cases) EXPECT_EQ(Tarn2D_Path::GetDirection(c.d, Vec2{}), c.want) << c.d.x << "," << c.d.y;
}

TEST(Tarn2DPath, OverridesCountOnlyWhenLongEnoughAndAreNeverInverted) {
    Points line{{0, 0}, {1, 0}, {2, 0}};
    std::vector<D> shortList{D::Left, D::Left};
    std::vector<D> full{D::Left, D::None, D::None};
    // Two overrides for three points are ignored as a whole, so the computed Top wins over the
    // Left stored at index 0.
    EXPECT_EQ(Tarn2D_Path::GetDirection(line, 0, false, false, &shortList), D::Top);
    EXPECT_EQ(Tarn2D_Path::GetDirection(line, 0, true, false, &full), D::Left);
    // None falls back to the computed direction, and that one is inverted: Top becomes Bottom.
    EXPECT_EQ(Tarn2D_Path::GetDirection(line, 1, true, false, &full), D::Bottom);
}

TEST(Tarn2DPath, ClosedSquareSplitsIntoFourRuns) {
    Points sq{{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    std::vector<D> dirs;
    auto segs = Tarn2D_Path::SplitSegments(sq, dirs, nullptr, false, true);
    Tarn2D_Path::CloseLoop(sq, segs, dirs, true, false);
    EXPECT_EQ(segs, (Tarn2D_Path::Segments{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_EQ(dirs, (std::vector<D>{D::Top, D::Right, D::Bottom, D::Left}));
}

// The edge from the last point to the first joins whichever neighbouring run shares its direction,
// or forms its own run. In the second case it runs from (0, 0) to (1, 0), which is Top like the
// first run, so index 4 goes in front: {4, 0, 1}. When both neighbours agree, the last run is
// merged into the first and the lists shrink by one; a single run cannot merge with itself and
// just gets 0 appended.
TEST(Tarn2DPath, CloseLoopCases) {
    struct Case {
        const char* name;
        Points pts;
        Tarn2D_Path::Segments segs;
        std::vector<D> dirs;
        Tarn2D_Path::Segments want;
    } cases[] = {
        {"own closing run",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{0, 1}, {1, 2}, {2, 3}},
         {D::Top, D::Right, D::Bottom},
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
        {"first run reaches back",
         {{1, 0}, {2, 0}, {2, -1}, {0, -1}, {0, 0}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}},
         {D::Top, D::Right, D::Bottom, D::Left},
         {{4, 0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"all agree: last run joins the first",
         {{1, 0}, {2, 0}, {2, -1}, {-1, -1}, {-1, 0}, {0, 0}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}},
         {D::Top, D::Right, D::Bottom, D::Left, D::Top},
         {{4, 5, 0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"last run reaches the start",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {0, -0.5f}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}},
         {D::Top, D::Right, D::Bottom, D::Left},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4, 0}}},
        {"all agree with a single run keeps it",
         {{0, 0}, {1, 0}, {-3, 0}, {-2, 0}},
         {{0, 1, 2, 3}},
         {D::Top},
         {{0, 1, 2, 3, 0}}},
    };
    for (auto& c : cases) {
        auto segs = c.segs;
        auto dirs = c.dirs;
        Tarn2D_Path::CloseLoop(c.pts, segs, dirs, true, false);
        EXPECT_EQ(segs, c.want) << c.name;
        // Directions are matched to runs by position, so a merge must drop an entry from both
        // lists.
        EXPECT_EQ(dirs.size(), segs.size()) << c.name;
    }
    Tarn2D_Path::Segments one{{0, 1, 2}};
    std::vector<D> dirs{D::Top};
    Tarn2D_Path::CloseLoop({{0, 0}, {1, 0}, {1, -1}}, one, dirs, false, false);
    // With corner splitting off, 0 is appended whatever the direction: this closing edge is (-1,
    // 1), a Bottom, yet it stays in the Top run.
    EXPECT_EQ(one, (Tarn2D_Path::Segments{{0, 1, 2, 0}}));
}

TEST(Tarn2DPath, NormalsLengthsAndLocating) {
    Points open{{0, 0}, {1, 0}};
    EXPECT_TRUE(engine::approxEqual(Tarn2D_Path::GetNormal(open, 0, false), Vec2{0, -1}));
    // The last point of an open path has no edge of its own and takes the normal of the one before
    // it.
    EXPECT_TRUE(engine::approxEqual(Tarn2D_Path::GetNormal(open, 1, false), Vec2{0, -1}));

    Points three{{0, 0}, {1, 0}, {2, 0}};
    // Out-of-range starting values show that both outputs are really written.
    int index = -5;
    float f = -5;
    Tarn2D_Path::LocatePercent(three, 1, index, f, 0, false);
    // The end of an open path is reported as the end of its last edge, 1 to 2, while a closed path
    // wraps to the start of edge 0.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(f, 1);
    Points sqClosed{{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    Tarn2D_Path::LocatePercent(sqClosed, 1, index, f, 0, true);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(f, 0);
    // Zero-length edges are never answered (no 0/0).
    Points dup{{0, 0}, {0, 0}, {2, 0}};
    Tarn2D_Path::LocatePercent(dup, 0, index, f, 0, false);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(f, 0);
    // An index past the end gives the whole length.
    EXPECT_EQ(Tarn2D_Path::GetLengthToIndex(three, 9), 2);
    // The closing edge is included: four sides of length 1.
    EXPECT_EQ(Tarn2D_Path::GetLength(sqClosed, true), 4);
}

TEST(Tarn2DPath, SmoothSegmentInsertsEvenlyAndKeepsShortEdges) {
    Points edge{{0, 0}, {10, 0}};
    // The edge of 10 is shorter than the spacing of 20, so no points are inserted.
    EXPECT_EQ(Tarn2D_Path::SmoothSegment(edge, 20, false), edge);
    // trunc(10 / 4) = 2 points per edge at 1/3 and 2/3; evenly spaced points keep the spline straight.
    Points s = Tarn2D_Path::SmoothSegment({{-10, 0}, {0, 0}, {10, 0}, {20, 0}}, 4, false);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[3], (Vec2{0, 0}));
    EXPECT_NEAR(s[4].x, 10.f / 3, 1e-4);
    EXPECT_NEAR(s[5].x, 20.f / 3, 1e-4);
    EXPECT_EQ(s[9], (Vec2{20, 0}));
    engine::log::Capture logs;
    // A spacing of 0 returns the input, and a tiny one is capped per edge so that the point count
    // cannot explode.
    EXPECT_EQ(Tarn2D_Path::SmoothSegment(edge, 0, false), edge);
    EXPECT_EQ(Tarn2D_Path::SmoothSegment(edge, 1e-30f, false).size(), 2u + Tarn2D_Path::kMaxInsertsPerEdge);
}

// In a closed list that repeats its first point at the end, stepping back from index 0 to the last
// entry would land on the same position and skew the tangent. The repeat has to be skipped, but
// only when it exists.
TEST(Tarn2DPath, HermiteClosedStepsBackOverTheRepeatOnlyWhenThereIsOne) {
    Points raw{{0, 0}, {2, 0}, {2, -2}, {0, -2}};
    Points repeated = raw;
    repeated.push_back(raw[0]);
    // The point before index 0 is (0, -2) in both lists; the tangent at the start must agree.
    Vec2 a = Tarn2D_Path::HermiteGetTangent(raw, 0, 0, true);
    Vec2 b = Tarn2D_Path::HermiteGetTangent(repeated, 0, 0, true);
    EXPECT_TRUE(engine::approxEqual(a, b)) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
    EXPECT_TRUE(engine::approxEqual(Tarn2D_Path::HermiteGetPt(raw, 1, 0.f, true), Vec2{2, 0}));
}

TEST(Tarn2DPath, ClosestSegmentBoundsAndLines) {
    engine::Headless h;
    auto* p = engine::createObject("P")->add<Tarn2D_Path>();
    p->pathVerts = {{0, 0}, {1, 0}, {2, 0}};
    // -1 means before the start and the last index means beyond the end. An empty path also gives
    // -1.
    EXPECT_EQ(p->GetClosestSeg({-1, 0}), -1);
    EXPECT_EQ(p->GetClosestSeg({3, 0.1f}), 2);
    EXPECT_EQ(p->GetClosestSeg({1.5f, 1}), 1);
    p->pathVerts.clear();
    EXPECT_EQ(p->GetClosestSeg({0, 0}), -1);

    // The rectangle starts at the top edge and has negative height: y is 1 and the height -1 for
    // points between 0 and 1.
    EXPECT_EQ(Tarn2D_Path::GetBounds(Points{{0, 0}, {2, 1}}), (Rect{0, 1, 2, -1}));
    EXPECT_EQ(Tarn2D_Path::GetBounds(Points{}), Rect{});
    // Parallel lines give the zero vector, which callers cannot tell from a real crossing at the
    // origin.
    EXPECT_EQ(Tarn2D_Path::LineIntersectionPoint({0, 1}, {1, 1}, {0, 2}, {1, 2}), Vec2{});
    EXPECT_TRUE(
        engine::approxEqual(Tarn2D_Path::LineIntersectionPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}), Vec2{1, 1}));
    // Touching at an end point counts as a hit here but not in the exclusive version.
    EXPECT_TRUE(Tarn2D_Path::LineSegmentIntersection({0, 0}, {1, 0}, {1, 0}, {1, 1}));
    EXPECT_FALSE(Tarn2D_Path::LineSegmentIntersectionExclusive({0, 0}, {1, 0}, {1, 0}, {1, 1}));
    EXPECT_EQ(Tarn2D_Path::GetClosestPointOnLine({1, 1}, {1, 1}, {5, 5}, true), (Vec2{1, 1}));
    // One point has no edge to measure against, so the distance is the largest float.
    EXPECT_EQ(Tarn2D_Path::GetDistanceFromPath(Points{{0, 0}}, {1, 1}, false), FLT_MAX);
}

TEST(Tarn2DPath, DegenerateListsGiveOneTopRun) {
    std::vector<D> dirs;
    auto segs = Tarn2D_Path::SplitSegments(Points{{3, 3}}, dirs, nullptr, false, false);
    EXPECT_EQ(segs, (Tarn2D_Path::Segments{{0}}));
    EXPECT_EQ(dirs, (std::vector<D>{D::Top}));
    EXPECT_EQ(Tarn2D_Path::GetDirection(Points{{3, 3}}, 0, false, false), D::Top);
    // The fallback normal points up, opposite to the (0, -1) of an edge running right.
    EXPECT_EQ(Tarn2D_Path::GetNormal(Points{{3, 3}}, 0, false), (Vec2{0, 1}));
}

TEST(Tarn2DPath, ReCenterKeepsWorldPointsAndBadPointsAreDropped) {
    engine::Headless h;
    engine::log::Capture logs;
    engine::SceneObject* o = engine::createObject("P");
    auto* p = o->add<Tarn2D_Path>();
    p->pathVerts = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    p->ReCenter();
    // The centre (2, 1) is taken off the points and added to the object's position, so -2 + 2
    // still puts the first point at x = 0.
    EXPECT_EQ(p->pathVerts[0], (Vec2{-2, -1}));
    EXPECT_EQ(o->transform().localPosition(), (Vec3{2, 1, 0}));
    p->pathVerts.push_back({NAN, 0});
    EXPECT_TRUE(p->DropBadPoints());
    EXPECT_EQ(p->Count(), 4);
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "NaN or infinite"), 1);
}

}  // namespace
}  // namespace terraintest
