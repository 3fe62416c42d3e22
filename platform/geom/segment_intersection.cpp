#include "platform/geom/segment_intersection.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/geom/predicates.h"

namespace engine::geom {
namespace {

struct Segment {
    Point a, b;    // in ring order
    Point lo, hi;  // lo comes first in the sweep (smaller x, then smaller y)
    int32_t ring, index, ringSize;
};

bool lexLess(Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// For c on the line through a and b: whether c lies within the closed segment a-b.
bool withinSegment(Point a, Point b, Point c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

bool consecutive(const Segment& s, const Segment& t) {
    return s.ring == t.ring &&
           ((s.index + 1) % s.ringSize == t.index || (t.index + 1) % t.ringSize == s.index);
}

bool touch(const Segment& s, const Segment& t) {
    if (consecutive(s, t)) {
        // Only a fold back along the shared vertex counts.
        bool sFirst = (s.index + 1) % s.ringSize == t.index;
        Point v = sFirst ? s.b : s.a;
        Point p = sFirst ? s.a : s.b;
        Point q = sFirst ? t.b : t.a;
        if (orient2d(p, v, q) != 0) return false;
        bool sameX = (p.x > v.x) == (q.x > v.x) && (p.x < v.x) == (q.x < v.x);
        bool sameY = (p.y > v.y) == (q.y > v.y) && (p.y < v.y) == (q.y < v.y);
        return sameX && sameY;
    }
    int o1 = signOf(orient2d(s.lo, s.hi, t.lo)), o2 = signOf(orient2d(s.lo, s.hi, t.hi));
    int o3 = signOf(orient2d(t.lo, t.hi, s.lo)), o4 = signOf(orient2d(t.lo, t.hi, s.hi));
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    if (o1 == 0 && withinSegment(s.lo, s.hi, t.lo)) return true;
    if (o2 == 0 && withinSegment(s.lo, s.hi, t.hi)) return true;
    if (o3 == 0 && withinSegment(t.lo, t.hi, s.lo)) return true;
    if (o4 == 0 && withinSegment(t.lo, t.hi, s.hi)) return true;
    return false;
}

// Order of two segments on the sweep line, judged at the later of their first points.
struct Below {
    const std::vector<Segment>* segs;
    bool operator()(int32_t i, int32_t j) const {
        if (i == j) return false;
        const Segment& s = (*segs)[i];
        const Segment& t = (*segs)[j];
        if (lexLess(t.lo, s.lo)) {
            int o = signOf(orient2d(t.lo, t.hi, s.lo));
            if (o == 0) o = signOf(orient2d(t.lo, t.hi, s.hi));
            if (o != 0) return o < 0;
        } else {
            int o = signOf(orient2d(s.lo, s.hi, t.lo));
            if (o == 0) o = signOf(orient2d(s.lo, s.hi, t.hi));
            if (o != 0) return o > 0;
        }
        return i < j;
    }
};

struct Event {
    Point at;
    bool remove;  // insertions come first at a shared point
    int32_t seg;
};

}  // namespace

bool SegmentsIntersect(const std::vector<Polygon>& polygons) {
    std::vector<Segment> segs;
    std::vector<Point> vertices;
    int32_t ringId = 0;
    for (const Polygon& polygon : polygons) {
        for (const auto& ring : polygon.Rings()) {
            const int32_t n = static_cast<int32_t>(ring.size());
            for (int32_t i = 0; i < n; ++i) {
                Point a = ring[i], b = ring[(i + 1) % n];
                bool forward = lexLess(a, b);
                segs.push_back(Segment{a, b, forward ? a : b, forward ? b : a, ringId, i, n});
                vertices.push_back(a);
            }
            ++ringId;
        }
    }
    // The vertices in sweep order, sorted once: a stable merge sort, since outlines come nearly sorted and
    // that is where a quicksort's pivots go bad. Vertex i starts segment i.
    const int32_t count = static_cast<int32_t>(vertices.size());
    std::vector<int32_t> byPosition(count);
    for (int32_t i = 0; i < count; ++i) byPosition[i] = i;
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [&](int32_t i, int32_t j) { return lexLess(vertices[i], vertices[j]); });
    // Rings hold no repeats, so a position used twice is a vertex shared by two rings.
    for (int32_t k = 0; k + 1 < count; ++k) {
        if (vertices[byPosition[k]] == vertices[byPosition[k + 1]]) return true;
    }
    std::vector<int32_t> rank(count);
    for (int32_t k = 0; k < count; ++k) rank[byPosition[k]] = k;

    // Every vertex ends two segments, so each position holds two events: insertions before removals, then
    // by segment.
    std::vector<Event> events(2 * static_cast<size_t>(count), Event{{}, false, -1});
    for (int32_t i = 0; i < count; ++i) {
        const Segment& g = segs[i];
        int32_t a = i, b = i - g.index + (g.index + 1) % g.ringSize;
        bool forward = lexLess(g.a, g.b);
        Event in{g.lo, false, i}, out{g.hi, true, i};
        for (const Event& e : {in, out}) {
            int32_t at = 2 * rank[(e.remove == forward) ? b : a];
            Event& first = events[at];
            if (first.seg < 0) {
                first = e;
            } else if (first.remove != e.remove ? !e.remove : e.seg < first.seg) {
                events[at + 1] = first;
                first = e;
            } else {
                events[at + 1] = e;
            }
        }
    }

    using Status = std::set<int32_t, Below>;
    Status status(Below{&segs});
    std::vector<Status::iterator> where(segs.size(), status.end());
    for (const Event& e : events) {
        if (!e.remove) {
            auto it = status.insert(e.seg).first;
            where[e.seg] = it;
            if (it != status.begin() && touch(segs[*std::prev(it)], segs[e.seg])) return true;
            if (std::next(it) != status.end() && touch(segs[*std::next(it)], segs[e.seg])) return true;
        } else {
            auto it = where[e.seg];
            auto after = std::next(it);
            if (it != status.begin() && after != status.end() && touch(segs[*std::prev(it)], segs[*after])) {
                return true;
            }
            status.erase(it);
        }
    }
    return false;
}

}  // namespace engine::geom
