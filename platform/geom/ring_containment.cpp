#include "platform/geom/ring_containment.h"

#include <algorithm>
#include <cmath>

namespace engine::geom {
namespace {

double squaredDistanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// Calls fn(a, b) for every edge of every ring.
template <typename Fn>
void forEachEdge(const std::vector<std::vector<Point>>& rings, Fn&& fn) {
    for (const auto& ring : rings) {
        for (size_t i = 0, n = ring.size(); i < n; ++i) fn(ring[i], ring[(i + 1) % n]);
    }
}

// Whether the edge a-b crosses the horizontal line at y (half-open in y, so a vertex counts once), and where.
bool crossesRow(Point a, Point b, double y, double& x) {
    if ((a.y > y) == (b.y > y)) return false;
    x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    return true;
}

struct NearSpan {
    double lo, hi;  // x range of the edge's part within eps of the row, grown by eps
    Point a, b;
};

}  // namespace

bool InsideRings(const std::vector<std::vector<Point>>& rings, Point p, double eps) {
    bool inside = false;
    bool near = false;
    const double eps2 = eps * eps;
    forEachEdge(rings, [&](Point a, Point b) {
        if (near) return;
        if (squaredDistanceToSegment(p, a, b) <= eps2) {
            near = true;
            return;
        }
        double x;
        if (crossesRow(a, b, p.y, x) && x > p.x) inside = !inside;
    });
    return inside && !near;
}

std::vector<char> InsideRingsMask(const std::vector<std::vector<Point>>& rings,
                                  const std::vector<Point>& points, double eps) {
    std::vector<char> mask(points.size(), 0);
    std::vector<size_t> order;
    for (size_t i = 0; i < points.size(); ++i) {
        if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        if (points[i].y != points[j].y) return points[i].y < points[j].y;
        return i < j;
    });
    const double eps2 = eps * eps;
    const double pad = eps * 1.001 + 1e-300;

    // Rows go up in y; an edge joins the active list when the rows reach its lower end and leaves it past
    // its upper end, so each row only looks at the edges that span it.
    struct Edge {
        Point a, b;
        double lo, hi;  // y range
    };
    std::vector<Edge> edges;
    forEachEdge(rings, [&](Point a, Point b) {
        edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
    });
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.lo < q.lo; });
    size_t nextEdge = 0;
    std::vector<size_t> active;

    std::vector<double> crossings;
    std::vector<NearSpan> spans;
    std::vector<double> reach;  // reach[i]: the largest hi among spans[0..i]
    size_t k = 0;
    while (k < order.size()) {
        const double y = points[order[k]].y;
        size_t rowEnd = k;
        while (rowEnd < order.size() && points[order[rowEnd]].y == y) ++rowEnd;
        while (nextEdge < edges.size() && edges[nextEdge].lo - pad <= y) active.push_back(nextEdge++);
        active.erase(
            std::remove_if(active.begin(), active.end(), [&](size_t e) { return edges[e].hi + pad < y; }),
            active.end());

        crossings.clear();
        spans.clear();
        for (size_t e : active) {
            const Point a = edges[e].a, b = edges[e].b;
            double x;
            if (crossesRow(a, b, y, x)) crossings.push_back(x);
            double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            if (a.y != b.y) {
                double t0 = std::clamp((y - pad - a.y) / (b.y - a.y), 0.0, 1.0);
                double t1 = std::clamp((y + pad - a.y) / (b.y - a.y), 0.0, 1.0);
                double xa = a.x + t0 * (b.x - a.x), xb = a.x + t1 * (b.x - a.x);
                x0 = std::min(xa, xb);
                x1 = std::max(xa, xb);
            }
            spans.push_back(NearSpan{x0 - pad, x1 + pad, a, b});
        }
        std::sort(crossings.begin(), crossings.end());
        std::sort(spans.begin(), spans.end(),
                  [](const NearSpan& p, const NearSpan& q) { return p.lo < q.lo; });
        reach.resize(spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            reach[i] = std::max(spans[i].hi, i ? reach[i - 1] : spans[i].hi);
        }

        for (size_t r = k; r < rowEnd; ++r) {
            const Point p = points[order[r]];
            size_t right = crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), p.x);
            if (right % 2 == 0) continue;
            // Spans starting at or before p.x; walk back while some earlier span still reaches p.x.
            size_t end = std::upper_bound(spans.begin(), spans.end(), p.x,
                                          [](double x, const NearSpan& s) { return x < s.lo; }) -
                         spans.begin();
            bool near = false;
            for (size_t i = end; i-- > 0 && reach[i] >= p.x && !near;) {
                if (spans[i].hi >= p.x && squaredDistanceToSegment(p, spans[i].a, spans[i].b) <= eps2) {
                    near = true;
                }
            }
            if (!near) mask[order[r]] = 1;
        }
        k = rowEnd;
    }
    return mask;
}

}  // namespace engine::geom
