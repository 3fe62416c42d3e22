/*
 * Turns a fill outline into a plain triangle list, three corners per triangle. Triangulate adds
 * points along the edges, builds the domain (the outline, or a box with the outline as its hole)
 * and turns it down if segments cross; then it adds the grid of inner points and triangulates. One
 * vector carries the outline in and the corners out, so a caller that still needs the outline must
 * copy it first.
 */
#include "terrain/Tarn2D_FillTriangulator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/base/log.h"
#include "platform/geom/polygon.h"
#include "platform/geom/segment_intersection.h"

namespace game {

using engine::Vec2;
using engine::geom::Point;
using engine::geom::Polygon;

namespace {

struct Box {
    double minX, maxX, minY, maxY;
};

Box boundsOf(const std::vector<Vec2>& points) {
    // An empty list gives width 1 and height -1, so a grid laid over it has no rows.
    if (points.empty()) return {0, 1, 1, 0};
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (Vec2 p : points) {
        b.minX = std::min<double>(b.minX, p.x);
        b.maxX = std::max<double>(b.maxX, p.x);
        b.minY = std::min<double>(b.minY, p.y);
        b.maxY = std::max<double>(b.maxY, p.y);
    }
    return b;
}

// The open polyline with every edge longer than s cut into n + 2 equal parts (n = trunc(length / s)); the
// closing edge is left alone.
std::vector<Vec2> subdivide(const std::vector<Vec2>& points, float s) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    bool capped = false;
    for (size_t i = 0; i < points.size(); ++i) {
        out.push_back(points[i]);
        if (i + 1 == points.size()) break;
        // Past the cap the remaining outline points are still copied; just the inserts stop.
        if (out.size() > Tarn2D_FillTriangulator::kMaxGridPoints) {
            if (!capped)
                engine::log::warning("terrain fill: the outline subdivision is capped at " +
                                     std::to_string(Tarn2D_FillTriangulator::kMaxGridPoints) + " points");
            capped = true;
            continue;
        }
        Vec2 a = points[i], b = points[i + 1];
        float len = (b - a).length();
        // Written as a negation so that a NaN length also skips the edge.
        if (!(len > s)) continue;
        // Length 10 with s = 4 gives n = 2, so count = 3 points go in and make four parts of 2.5.
        // The cap is applied while n is still a double, since converting a huge value to int is
        // undefined.
        double n = std::trunc(static_cast<double>(len) / s);
        if (n + 1 > Tarn2D_FillTriangulator::kMaxInsertsPerEdge)
            n = Tarn2D_FillTriangulator::kMaxInsertsPerEdge - 1;
        int count = static_cast<int>(n) + 1;
        for (int k = 1; k <= count; ++k)
            out.push_back(engine::lerpFree(a, b, static_cast<float>(k) / (count + 1)));
    }
    return out;
}

std::vector<Point> toPoints(const std::vector<Vec2>& points) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back({p.x, p.y});
    return out;
}

void fail(Tarn2D_FillTriangulator::Failure* out, Tarn2D_FillTriangulator::Failure why, std::string* detail,
          std::string text) {
    if (out) *out = why;
    if (detail) *detail = std::move(text);
}

}  // namespace

std::vector<int> Tarn2D_FillTriangulator::Triangulate(std::vector<Vec2>& points, bool inverted, Vec2 border,
                                                      float splitDistance, Failure* failure,
                                                      std::string* detail) {
    fail(failure, Failure::None, detail, {});
    Box b = boundsOf(points);
    if (splitDistance > 0) points = subdivide(points, splitDistance);
    std::vector<int> indices;
    try {
        Polygon outline(toPoints(points));
        Polygon domain = outline;
        if (inverted) {
            // A zero border component falls back to the outline's own extent on that axis: an
            // outline 10 wide gets a box 30 wide.
            double bx = border.x != 0 ? border.x : b.maxX - b.minX;
            double by = border.y != 0 ? border.y : b.maxY - b.minY;
            Box box{b.minX - bx, b.maxX + bx, b.minY - by, b.maxY + by};
            domain = Polygon(
                {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}});
            domain.AddHole(outline);
            // The grid below runs over b, so b must grow to the box or the area around the outline
            // would get no inner points.
            b = {std::min(b.minX, box.minX), std::max(b.maxX, box.maxX), std::min(b.minY, box.minY),
                 std::max(b.maxY, box.maxY)};
        }
        if (engine::geom::SegmentsIntersect({domain})) {
            points.clear();
            fail(failure, Failure::SelfIntersecting, detail, "the outline intersects itself");
            return indices;
        }
        if (splitDistance > 0) {
            double s = splitDistance;
            double cols = std::floor((b.maxX - b.minX) / s), rows = std::floor((b.maxY - b.minY) / s);
            if (cols * rows > kMaxGridPoints) {
                engine::log::warning("terrain fill: a grid of " + std::to_string(cols * rows) +
                                     " points is capped at " + std::to_string(kMaxGridPoints));
                // Rows come from the uncapped column count, so this must run before cols changes.
                // 4000 columns by 2000 rows become 4000 by 1000; the spacing stays s, counted from
                // the minimum corner.
                rows = std::max(1.0, std::floor(kMaxGridPoints / std::max(1.0, cols)));
                cols = std::min(cols, kMaxGridPoints);
            }
            std::vector<Point> grid;
            grid.reserve(static_cast<size_t>(std::max(0.0, cols * rows)));
            for (int j = 1; j <= rows; ++j) {
                double y = b.minY + j * s;
                if (y > b.maxY) break;
                for (int i = 1; i <= cols; ++i) {
                    double x = b.minX + i * s;
                    if (x > b.maxX) break;
                    grid.push_back({x, y});
                }
            }
            for (const Point& p : domain.FilterInside(grid)) domain.AddSteinerPoint(p);
        }
        engine::geom::TriangulateResult r = domain.Triangulate();
        // The domain was built from converted copies, so the list can be emptied here for both the
        // refusal and the corner output.
        points.clear();
        if (!r) {
            fail(failure, Failure::Refused, detail, r.error);
            return indices;
        }
        const auto& tris = domain.Triangles();
        points.reserve(tris.size() * 3);
        indices.reserve(tris.size() * 3);
        for (const auto& t : tris) {
            for (const Point& c : {t.a, t.b, t.c}) {
                indices.push_back(static_cast<int>(points.size()));
                points.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
            }
        }
    } catch (const std::invalid_argument& e) {
        // An exception may arrive with the lists partly filled or still holding the outline, so
        // both are emptied.
        points.clear();
        indices.clear();
        fail(failure, Failure::TooFewPoints, detail, e.what());
    }
    return indices;
}

}  // namespace game
