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
        ++work_;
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
    crossed_.clear();
    if (seen_.size() < pts_.size()) seen_.resize(pts_.size(), 0);
    ++seenNow_;
    // A vertex met twice has all its triangles crossed (the cavity holds a slit): the pseudo-polygons do not
    // describe it, and the edge is made by flips instead.
    bool slit = false;
    auto see = [&](int32_t v) {
        if (seen_[v] == seenNow_) slit = true;
        seen_[v] = seenNow_;
    };
    int i = indexOf(startTri, a);
    int32_t r = tris_[startTri].v[next(i)], l = tris_[startTri].v[prev(i)];
    right_.push_back(r);
    left_.push_back(l);
    see(r);
    see(l);
    cavity_.push_back(startTri);
    int32_t cur = startTri;
    int crossing = i;  // the edge of cur that the segment leaves through
    int32_t end = -1;
    for (size_t guard = 0;; ++guard) {
        if (guard > tris_.size()) return -1;
        if ((tris_[cur].fixed >> crossing) & 1) return -1;
        crossed_.push_back({l, r});
        int32_t nxt = tris_[cur].n[crossing];
        if (isGhost(nxt)) return -1;
        int k = edgeTo(nxt, cur);
        int32_t v = tris_[nxt].v[k];
        cavity_.push_back(nxt);
        work_ += 2;
        if (v == b) {
            end = b;
            break;
        }
        double o = orient2d(pa, pb, pts_[v]);
        if (o == 0) {
            end = v;
            break;
        }
        see(v);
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
    if (slit || !retriangulateCavity(a, end)) return recoverByFlips(a, end) ? end : -1;
    return end;
}

bool Triangulation::findEdge(int32_t u, int32_t w, int32_t& tri, int& edge) const {
    const int32_t t0 = vertTri_[u];
    if (t0 < 0) return false;
    int32_t t = t0;
    for (size_t guard = 0; guard <= tris_.size(); ++guard) {
        const Tri& r = tris_[t];
        int k = indexOf(t, u);
        if (r.v[next(k)] == w) {
            tri = t, edge = prev(k);
            return true;
        }
        if (r.v[prev(k)] == w) {
            tri = t, edge = next(k);
            return true;
        }
        t = r.n[next(k)];
        if (t == t0) return false;
    }
    return false;
}

// Flips the edges crossing a-end away one by one (a crossing edge whose two triangles do not make a convex
// quadrilateral waits for its neighbours), then flips the new edges back to Delaunay.
bool Triangulation::recoverByFlips(int32_t a, int32_t end) {
    const Point pa = pts_[a], pe = pts_[end];
    auto crosses = [&](int32_t u, int32_t w) {
        if (u == a || u == end || w == a || w == end) return false;
        double ou = orient2d(pa, pe, pts_[u]), ow = orient2d(pa, pe, pts_[w]);
        if (!((ou > 0 && ow < 0) || (ou < 0 && ow > 0))) return false;
        double oa = orient2d(pts_[u], pts_[w], pa), oe = orient2d(pts_[u], pts_[w], pe);
        return (oa > 0 && oe < 0) || (oa < 0 && oe > 0);
    };
    made_.clear();  // the new edges as vertex pairs
    size_t head = 0, stalled = 0;
    while (head < crossed_.size()) {
        auto [u, w] = crossed_[head++];
        int32_t t;
        int e;
        if (!findEdge(u, w, t, e)) return false;
        if ((tris_[t].fixed >> e) & 1) return false;
        const Tri& r = tris_[t];
        int32_t p = r.v[e];
        int32_t t2 = r.n[e];
        int32_t q = tris_[t2].v[edgeTo(t2, t)];
        if (p == kGhost || q == kGhost) return false;
        double ou = orient2d(pts_[p], pts_[q], pts_[u]), ow = orient2d(pts_[p], pts_[q], pts_[w]);
        if (!((ou > 0 && ow < 0) || (ou < 0 && ow > 0))) {
            crossed_.push_back({u, w});
            if (++stalled > 4 * crossed_.size() + 64) return false;
            continue;
        }
        stalled = 0;
        flip(t, e);
        if (crosses(p, q)) {
            crossed_.push_back({p, q});
        } else {
            made_.push_back(p);
            made_.push_back(q);
        }
    }
    int32_t t;
    int e;
    if (!findEdge(a, end, t, e)) return false;
    fixEdge(t, a, end);
    // Lawson's flips over the new edges until every one of them is locally Delaunay.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 0; k + 1 < made_.size(); k += 2) {
            if (!findEdge(made_[k], made_[k + 1], t, e)) continue;
            if ((tris_[t].fixed >> e) & 1) continue;
            if (isGhost(t) || isGhost(tris_[t].n[e]) || !flipNeeded(t, e)) continue;
            int32_t p = tris_[t].v[e];
            int32_t t2 = tris_[t].n[e];
            int32_t q = tris_[t2].v[edgeTo(t2, t)];
            flip(t, e);
            made_[k] = p, made_[k + 1] = q;
            changed = true;
        }
    }
    last_ = t;
    return true;
}

// Replaces the crossed triangles by the triangulations of the pseudo-polygons on both sides of a-end, linked
// to each other and to the triangles around the cavity as they are made. Returns false, with nothing changed,
// when the cavity is not the pair of pseudo-polygons it should be.
bool Triangulation::retriangulateCavity(int32_t a, int32_t end) {
    if (cavity_.size() != left_.size() + right_.size()) return false;
    if (stamp_.size() < tris_.size()) stamp_.resize(tris_.size(), 0);
    ++stampNow_;
    for (int32_t c : cavity_) stamp_[c] = stampNow_;
    if (chainPos_.size() < pts_.size()) chainPos_.resize(pts_.size());
    // Positions along each side's boundary as it is triangulated: the left from a to end, the right from end
    // to a. Chain vertices carry +position on the left and -position on the right.
    const int32_t nl = static_cast<int32_t>(left_.size()), nr = static_cast<int32_t>(right_.size());
    for (int32_t k = 0; k < nl; ++k) chainPos_[left_[k]] = k + 1;
    for (int32_t k = 0; k < nr; ++k) chainPos_[right_[k]] = -(nr - k);
    auto position = [&](int32_t v, bool left) -> int32_t {
        if (v == a) return left ? 0 : nr + 1;
        if (v == end) return left ? nl + 1 : 0;
        if (v == kGhost || seen_[v] != seenNow_) return -1;
        int32_t at = chainPos_[v];
        if ((at > 0) != left) return -1;
        return left ? at : -at;
    };
    outLeft_.assign(left_.size() + 1, Outside{-1, 0, false});
    outRight_.assign(right_.size() + 1, Outside{-1, 0, false});
    size_t found = 0;
    for (int32_t c : cavity_) {
        const Tri& r = tris_[c];
        for (int i = 0; i < 3; ++i) {
            int32_t nb = r.n[i];
            if (stamp_[nb] == stampNow_) continue;
            int32_t x = r.v[next(i)], y = r.v[prev(i)];
            bool left = (x != a && x != end) ? chainPos_[x] > 0 : chainPos_[y] > 0;
            int32_t px = position(x, left), py = position(y, left);
            if (px < 0 || py < 0 || (px - py != 1 && py - px != 1)) return false;
            std::vector<Outside>& out = left ? outLeft_ : outRight_;
            Outside& o = out[std::min(px, py)];
            if (o.tri >= 0) return false;
            o = Outside{nb, static_cast<int8_t>(edgeTo(nb, c)), static_cast<bool>((r.fixed >> i) & 1)};
            ++found;
        }
    }
    if (found != outLeft_.size() + outRight_.size()) return false;

    size_t slot = 0;
    int32_t top = triangulatePseudoPolygon(a, end, left_, outLeft_, -1, slot);
    std::reverse(right_.begin(), right_.end());
    int32_t other = triangulatePseudoPolygon(end, a, right_, outRight_, top, slot);
    // Both tops hold a-end as their edge 2.
    tris_[top].fixed |= 1 << 2;
    tris_[other].fixed |= 1 << 2;
    for (int32_t t : cavity_) touchCorners(t);
    last_ = cavity_.front();
    return true;
}

// Triangulates the pseudo-polygon p, q, chain (chain runs from p's side to q's side, left of p->q) into the
// next cavity slots: the chain vertex whose circle with p and q holds no other chain vertex makes a triangle
// [p, q, c], and the two sides of it are done the same way, from an explicit stack. Each triangle is linked
// to the one it was split from and to the outside triangles of its boundary edges (out[j]: the edge from the
// j-th to the (j+1)-th vertex of p, chain, q). The first triangle is linked across p-q to parent, when given;
// returns it.
int32_t Triangulation::triangulatePseudoPolygon(int32_t p, int32_t q, const std::vector<int32_t>& chain,
                                                const std::vector<Outside>& out, int32_t parent,
                                                size_t& slot) {
    auto link = [&](int32_t t, int e, const Outside& o) {
        tris_[t].n[e] = o.tri;
        tris_[o.tri].n[o.edge] = t;
        if (o.fixed) tris_[t].fixed |= static_cast<uint8_t>(1 << e);
    };
    int32_t first = -1;
    spans_.clear();
    spans_.push_back(Span{p, q, 0, static_cast<int32_t>(chain.size()), parent, 2});
    while (!spans_.empty()) {
        Span s = spans_.back();
        spans_.pop_back();
        int32_t best = s.lo;
        for (int32_t k = s.lo + 1; k < s.hi; ++k) {
            if (inCircle(pts_[s.p], pts_[s.q], pts_[chain[best]], pts_[chain[k]]) > 0) best = k;
        }
        int32_t c = chain[best];
        int32_t t = cavity_[slot++];
        tris_[t] = Tri{{s.p, s.q, c}, {-1, -1, -1}, 0};
        if (s.parent >= 0) {
            tris_[t].n[2] = s.parent;
            tris_[s.parent].n[s.parentEdge] = t;
        }
        if (first < 0) first = t;
        if (best + 1 == s.hi) {
            link(t, 0, out[s.hi]);
        } else {
            spans_.push_back(Span{c, s.q, best + 1, s.hi, t, 0});
        }
        if (best == s.lo) {
            link(t, 1, out[s.lo]);
        } else {
            spans_.push_back(Span{s.p, c, s.lo, best, t, 1});
        }
    }
    return first;
}

}  // namespace engine::geom
