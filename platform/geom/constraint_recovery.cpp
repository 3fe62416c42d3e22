// Forcing the outline and hole edges into the triangulation.
#include <algorithm>

#include "platform/geom/predicates.h"
#include "platform/geom/triangulation.h"

namespace engine::geom {
namespace {

// For c on the line through a and b: whether c lies on the side of a towards b.
bool towards(Point a, Point b, Point c) {
    bool sameX = (c.x > a.x) == (b.x > a.x) && (c.x < a.x) == (b.x < a.x);
    bool sameY = (c.y > a.y) == (b.y > a.y) && (c.y < a.y) == (b.y < a.y);
    return sameX && sameY && !(c == a);
}

}  // namespace

bool Triangulation::recoverConstraint(int32_t a, int32_t b) {
    // Each step fixes the part from a to the next vertex on the segment, so an edge through a collinear
    // input vertex is split there.
    while (a != b) {
        int32_t reached = recoverStep(a, b);
        if (reached < 0) return false;
        a = reached;
    }
    return true;
}

void Triangulation::fixEdge(int32_t t, int32_t from, int32_t to) {
    const Tri& r = tris_[t];
    for (int i = 0; i < 3; ++i) {
        int32_t x = r.v[next(i)], y = r.v[prev(i)];
        if ((x == from && y == to) || (x == to && y == from)) {
            tris_[t].fixed |= static_cast<uint8_t>(1 << i);
            int32_t nb = r.n[i];
            tris_[nb].fixed |= static_cast<uint8_t>(1 << edgeTo(nb, t));
            return;
        }
    }
}

// Returns the vertex up to which the segment a-b is now an edge, or -1 when it crosses a constraint.
int32_t Triangulation::recoverStep(int32_t a, int32_t b) {
    const Point pa = pts_[a], pb = pts_[b];
    int32_t t0 = vertTri_[a];
    if (t0 < 0 || vertTri_[b] < 0) return -1;
    int32_t t = t0;
    int32_t startTri = -1;
    do {
        const Tri& r = tris_[t];
        int i = indexOf(t, a);
        int32_t u = r.v[next(i)], w = r.v[prev(i)];
        if (u != kGhost && w != kGhost) {
            if (u == b || w == b) {
                fixEdge(t, a, b);
                return b;
            }
            double ou = orient2d(pa, pb, pts_[u]);
            double ow = orient2d(pa, pb, pts_[w]);
            if (ou == 0 && towards(pa, pb, pts_[u])) {
                fixEdge(t, a, u);
                return u;
            }
            if (ow == 0 && towards(pa, pb, pts_[w])) {
                fixEdge(t, a, w);
                return w;
            }
            if (ou < 0 && ow > 0 && startTri < 0) startTri = t;
        }
        t = r.n[next(i)];
    } while (t != t0);
    if (startTri < 0) return -1;

    // Walk along the segment, collecting the crossed triangles and the vertices left and right of it.
    cavity_.clear();
    left_.clear();
    right_.clear();
    int i = indexOf(startTri, a);
    int32_t r = tris_[startTri].v[next(i)], l = tris_[startTri].v[prev(i)];
    right_.push_back(r);
    left_.push_back(l);
    cavity_.push_back(startTri);
    int32_t cur = startTri;
    int crossing = i;  // the edge of cur that the segment leaves through
    int32_t end = -1;
    for (size_t guard = 0;; ++guard) {
        if (guard > tris_.size()) return -1;
        if ((tris_[cur].fixed >> crossing) & 1) return -1;
        int32_t nxt = tris_[cur].n[crossing];
        if (isGhost(nxt)) return -1;
        int k = edgeTo(nxt, cur);
        int32_t v = tris_[nxt].v[k];
        cavity_.push_back(nxt);
        if (v == b) {
            end = b;
            break;
        }
        double o = orient2d(pa, pb, pts_[v]);
        if (o == 0) {
            end = v;
            break;
        }
        if (o > 0) {
            crossing = indexOf(nxt, l);
            left_.push_back(v);
            l = v;
        } else {
            crossing = indexOf(nxt, r);
            right_.push_back(v);
            r = v;
        }
        cur = nxt;
    }
    if (!retriangulateCavity(a, end)) return -1;
    return end;
}

// Replaces the crossed triangles by the triangulations of the pseudo-polygons on both sides of a-end.
bool Triangulation::retriangulateCavity(int32_t a, int32_t end) {
    if (stamp_.size() < tris_.size()) stamp_.resize(tris_.size(), 0);
    ++stampNow_;
    for (int32_t c : cavity_) stamp_[c] = stampNow_;

    borders_.clear();
    for (int32_t c : cavity_) {
        const Tri& r = tris_[c];
        for (int i = 0; i < 3; ++i) {
            int32_t nb = r.n[i];
            if (stamp_[nb] == stampNow_) continue;
            int32_t x = r.v[next(i)], y = r.v[prev(i)];
            borders_.push_back(Border{std::min(x, y), std::max(x, y), nb, static_cast<int8_t>(edgeTo(nb, c)),
                                      true, static_cast<bool>((r.fixed >> i) & 1)});
        }
    }

    made_.clear();
    triangulatePseudoPolygon(a, end, left_);
    std::reverse(right_.begin(), right_.end());
    triangulatePseudoPolygon(end, a, right_);
    if (made_.size() != 3 * cavity_.size()) return false;

    for (size_t k = 0; k < cavity_.size(); ++k) {
        int32_t t = cavity_[k];
        tris_[t] = Tri{{made_[3 * k], made_[3 * k + 1], made_[3 * k + 2]}, {-1, -1, -1}, 0};
        for (int i = 0; i < 3; ++i) {
            int32_t x = tris_[t].v[next(i)], y = tris_[t].v[prev(i)];
            borders_.push_back(
                Border{std::min(x, y), std::max(x, y), t, static_cast<int8_t>(i), false, false});
        }
    }
    std::sort(borders_.begin(), borders_.end(), [](const Border& p, const Border& q) {
        if (p.lo != q.lo) return p.lo < q.lo;
        if (p.hi != q.hi) return p.hi < q.hi;
        return p.outside > q.outside;
    });
    if (borders_.size() % 2 != 0) return false;
    for (size_t k = 0; k < borders_.size(); k += 2) {
        const Border& p = borders_[k];
        const Border& q = borders_[k + 1];
        if (p.lo != q.lo || p.hi != q.hi || q.outside) return false;
        bool fixed = p.outside ? p.fixed : ((p.lo == std::min(a, end)) && (p.hi == std::max(a, end)));
        uint8_t bit = fixed ? 1 : 0;
        tris_[q.tri].n[q.edge] = p.tri;
        tris_[q.tri].fixed = static_cast<uint8_t>(tris_[q.tri].fixed | (bit << q.edge));
        tris_[p.tri].n[p.edge] = q.tri;
        Tri& pt = tris_[p.tri];
        pt.fixed = static_cast<uint8_t>((pt.fixed & ~(1 << p.edge)) | (bit << p.edge));
    }
    for (int32_t t : cavity_) touchCorners(t);
    last_ = cavity_.front();
    return true;
}

// Triangulates the pseudo-polygon p, q, chain (chain runs from p's side to q's side, left of p->q): the
// chain vertex whose circle with p and q holds no other chain vertex makes a triangle, and the two sides
// of it are done the same way, from an explicit stack.
void Triangulation::triangulatePseudoPolygon(int32_t p, int32_t q, const std::vector<int32_t>& chain) {
    spans_.clear();
    spans_.push_back(Span{p, q, 0, static_cast<int32_t>(chain.size())});
    while (!spans_.empty()) {
        Span s = spans_.back();
        spans_.pop_back();
        if (s.lo >= s.hi) continue;
        int32_t best = s.lo;
        for (int32_t k = s.lo + 1; k < s.hi; ++k) {
            if (inCircle(pts_[s.p], pts_[s.q], pts_[chain[best]], pts_[chain[k]]) > 0) best = k;
        }
        int32_t c = chain[best];
        made_.push_back(s.p);
        made_.push_back(s.q);
        made_.push_back(c);
        spans_.push_back(Span{c, s.q, best + 1, s.hi});
        spans_.push_back(Span{s.p, c, s.lo, best});
    }
}

}  // namespace engine::geom
