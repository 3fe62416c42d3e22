/*
 * Builds a constrained Delaunay triangulation incrementally and picks out the triangles inside a
 * set of rings. Build renumbers the points, has insertRings place the ring vertices and constraint
 * edges, adds the extra points, then runs markDomain, whose depths InsideTriangles reads. An
 * insertion is a locate, a split and a run of flips driven by flipStack_. Corners run
 * counter-clockwise, and n[i] and bit i of fixed belong to the edge facing corner v[i]. Ghost
 * triangles close the hull, so a real triangle has a neighbour on each side.
 */
#include "platform/geom/triangulation.h"

#include <algorithm>
#include <utility>

#include "platform/geom/predicates.h"
#include "platform/geom/spatial_order.h"

namespace engine::geom {

bool Triangulation::isGhost(int32_t t) const {
    const Tri& r = tris_[t];
    return r.v[0] == kGhost || r.v[1] == kGhost || r.v[2] == kGhost;
}

// Falls through to 2 without checking, so v must be a corner of t.
int Triangulation::indexOf(int32_t t, int32_t v) const {
    const Tri& r = tris_[t];
    return r.v[0] == v ? 0 : (r.v[1] == v ? 1 : 2);
}

// Like indexOf, answers 2 when nothing matches, so the two triangles must really be neighbours.
int Triangulation::edgeTo(int32_t t, int32_t nb) const {
    const Tri& r = tris_[t];
    return r.n[0] == nb ? 0 : (r.n[1] == nb ? 1 : 2);
}

// May reallocate tris_, so a reference to a Tri must not be held across this call; the split
// methods work on copies.
int32_t Triangulation::addTri() {
    tris_.push_back(Tri{{kGhost, kGhost, kGhost}, {-1, -1, -1}, 0});
    return static_cast<int32_t>(tris_.size() - 1);
}

// Writes the corners and leaves the neighbours and fixed bits as they were.
void Triangulation::setTri(int32_t t, int32_t a, int32_t b, int32_t c) {
    Tri& r = tris_[t];
    r.v[0] = a;
    r.v[1] = b;
    r.v[2] = c;
}

// Makes t's link to one neighbour point to another, needed when an outer edge passes to a triangle
// in a different slot.
void Triangulation::relink(int32_t t, int32_t from, int32_t to) {
    if (t < 0) return;
    Tri& r = tris_[t];
    for (int32_t& n : r.n) {
        if (n == from) {
            n = to;
            return;
        }
    }
}

// Keeps vertTri_ naming some triangle at each vertex. It has to run on each triangle a split or
// flip rewrites, or a later walk could start from one that no longer holds the vertex.
void Triangulation::touchCorners(int32_t t) {
    for (int32_t v : tris_[t].v) {
        if (v != kGhost) vertTri_[v] = t;
    }
}

// The first triangle: the first two points of the order and the first one off their line, closed by three
// ghost triangles. Returns false when every point lies on one line.
bool Triangulation::start(const std::vector<int32_t>& order, int& third) {
    if (order.size() < 3) return false;
    int32_t p0 = order[0], p1 = order[1];
    // third is a position in order, not a vertex number. The collinear points skipped before it
    // are left for the caller to insert.
    third = -1;
    double o = 0;
    for (size_t k = 2; k < order.size(); ++k) {
        o = orient2d(pts_[p0], pts_[p1], pts_[order[k]]);
        if (o != 0) {
            third = static_cast<int>(k);
            break;
        }
    }
    if (third < 0) return false;
    int32_t a = p0, b = p1, c = order[third];
    // Swapping two corners turns a clockwise triple counter-clockwise, which the orientation tests
    // rely on.
    if (o < 0) std::swap(b, c);
    int32_t real = addTri(), gbc = addTri(), gca = addTri(), gab = addTri();
    setTri(real, a, b, c);
    // A ghost holds its hull edge reversed: the real triangle has b to c, this one c to b. So
    // orient2d over a ghost's two real corners is positive for a point beyond the hull.
    setTri(gbc, c, b, kGhost);
    setTri(gca, a, c, kGhost);
    setTri(gab, b, a, kGhost);
    tris_[real].n[0] = gbc, tris_[real].n[1] = gca, tris_[real].n[2] = gab;
    tris_[gbc].n[0] = gab, tris_[gbc].n[1] = gca, tris_[gbc].n[2] = real;
    tris_[gca].n[0] = gbc, tris_[gca].n[1] = gab, tris_[gca].n[2] = real;
    tris_[gab].n[0] = gca, tris_[gab].n[1] = gbc, tris_[gab].n[2] = real;
    touchCorners(real);
    last_ = real;
    return true;
}

// A visibility walk from the last triangle, entering each triangle through a randomly chosen edge first so
// that it cannot circle forever; deterministic because the generator restarts with every build.
Triangulation::Location Triangulation::locate(Point p) {
    int32_t t = last_;
    int32_t from = -1;
    size_t steps = 0;
    // The walk gives up after this many steps, 80 for the first four triangles, and leaves the
    // answer to the scan.
    const size_t limit = tris_.size() * 4 + 64;
    while (steps++ < limit) {
        ++work_;
        const Tri& r = tris_[t];
        int g = r.v[0] == kGhost ? 0 : (r.v[1] == kGhost ? 1 : (r.v[2] == kGhost ? 2 : -1));
        if (g >= 0) {
            const Point& x = pts_[r.v[next(g)]];
            const Point& y = pts_[r.v[prev(g)]];
            if (orient2d(x, y, p) > 0) return {Where::Outside, t, g};
            // p may lie on this hull edge, so the real side must test it again.
            from = -1;
            t = r.n[g];
            continue;
        }
        rng_ = rng_ * 1664525u + 1013904223u;
        // Uses the high bits, as the low bits of such a generator repeat with a short period.
        int first = static_cast<int>((rng_ >> 16) % 3);
        int zeros = 0;
        int zeroEdge = -1;
        bool moved = false;
        for (int k = 0; k < 3; ++k) {
            int i = (first + k) % 3;
            // The walk crossed this edge because p was strictly beyond it, so the edge can neither
            // send it back nor count as a zero.
            if (r.n[i] == from) continue;
            double o = orient2d(pts_[r.v[next(i)]], pts_[r.v[prev(i)]], p);
            if (o < 0) {
                from = t;
                t = r.n[i];
                moved = true;
                break;
            }
            if (o == 0) {
                ++zeros;
                zeroEdge = i;
            }
        }
        if (moved) continue;
        // No edge is negative here. A single zero puts p on that edge; two mean it lies on both
        // lines, at their common corner.
        if (zeros == 0) return {Where::Inside, t, 0};
        if (zeros == 1) return {Where::OnEdge, t, zeroEdge};
        return {Where::OnVertex, t, 0};
    }
    return locateByScan(p);
}

// Fallback of the walk: test every triangle.
Triangulation::Location Triangulation::locateByScan(Point p) const {
    // The first ghost that sees p is just remembered, since a real triangle holding p takes
    // precedence. If neither turns up, tri stays -1 and insertVertex fails.
    int32_t outside = -1;
    int outsideEdge = 0;
    for (int32_t t = 0; t < static_cast<int32_t>(tris_.size()); ++t) {
        const Tri& r = tris_[t];
        if (isGhost(t)) {
            int g = indexOf(t, kGhost);
            if (outside < 0 && orient2d(pts_[r.v[next(g)]], pts_[r.v[prev(g)]], p) > 0) {
                outside = t;
                outsideEdge = g;
            }
            continue;
        }
        int zeros = 0, zeroEdge = -1;
        bool in = true;
        for (int i = 0; i < 3 && in; ++i) {
            double o = orient2d(pts_[r.v[next(i)]], pts_[r.v[prev(i)]], p);
            if (o < 0) in = false;
            if (o == 0) ++zeros, zeroEdge = i;
        }
        if (!in) continue;
        if (zeros == 0) return {Where::Inside, t, 0};
        if (zeros == 1) return {Where::OnEdge, t, zeroEdge};
        return {Where::OnVertex, t, 0};
    }
    return {Where::Outside, outside, outsideEdge};
}

// Returns false, with the mesh unchanged, when p falls on an existing vertex or no triangle is
// found. A point outside the hull needs no case of its own: splitting its ghost gives one real
// triangle and two ghosts, and the flips then extend the hull.
bool Triangulation::insertVertex(int32_t p) {
    Location loc = locate(pts_[p]);
    if (loc.where == Where::OnVertex || loc.tri < 0) return false;
    if (loc.where == Where::OnEdge) {
        splitEdge(loc.tri, loc.edge, p);
    } else {
        splitTriangle(loc.tri, p);
    }
    restoreDelaunay(p);
    // The next walk starts here unless the caller sets last_ itself, which suits points inserted
    // in curve order.
    last_ = vertTri_[p];
    return true;
}

void Triangulation::splitTriangle(int32_t t, int32_t p) {
    // A copy, because addTri may move the array and slot t is overwritten below.
    Tri old = tris_[t];
    int32_t t1 = addTri(), t2 = addTri();
    auto bit = [&](int i) { return static_cast<uint8_t>((old.fixed >> i) & 1); };
    // p is corner 0 in all three, so the old outer edge and its constraint bit land at index 0,
    // and the new edges at p start unconstrained.
    tris_[t] = Tri{{p, old.v[1], old.v[2]}, {old.n[0], t1, t2}, bit(0)};
    tris_[t1] = Tri{{p, old.v[2], old.v[0]}, {old.n[1], t2, t}, bit(1)};
    tris_[t2] = Tri{{p, old.v[0], old.v[1]}, {old.n[2], t, t1}, bit(2)};
    // The neighbour across old.n[0] needs no relink, as slot t keeps that edge.
    relink(old.n[1], t, t1);
    relink(old.n[2], t, t2);
    touchCorners(t1);
    touchCorners(t2);
    touchCorners(t);
    flipStack_.push_back(t);
    flipStack_.push_back(t1);
    flipStack_.push_back(t2);
}

void Triangulation::splitEdge(int32_t t, int e, int32_t p) {
    Tri a = tris_[t];
    int32_t t2 = a.n[e];
    Tri b = tris_[t2];
    int j = edgeTo(t2, t);
    // The split edge is u-w; x faces it in t and y faces it in t2.
    int32_t x = a.v[e], u = a.v[next(e)], w = a.v[prev(e)], y = b.v[j];
    // If u-w was a constraint, both halves p-u and p-w must stay one, so this bit is set on both
    // sides of each half.
    uint8_t split = (a.fixed >> e) & 1;
    auto bitA = [&](int i) { return static_cast<uint8_t>((a.fixed >> i) & 1); };
    auto bitB = [&](int i) { return static_cast<uint8_t>((b.fixed >> i) & 1); };
    int32_t nA = a.n[next(e)], nB = a.n[prev(e)], nC = b.n[next(j)], nD = b.n[prev(j)];
    int32_t ta = addTri(), tc = addTri();
    int32_t tb = t, td = t2;
    // Fan around p: [p,x,u], [p,u,y], [p,y,w], [p,w,x].
    tris_[tb] = Tri{{p, x, u}, {nB, tc, ta}, static_cast<uint8_t>(bitA(prev(e)) | (split << 1))};
    tris_[tc] = Tri{{p, u, y}, {nC, td, tb}, static_cast<uint8_t>(bitB(next(j)) | (split << 2))};
    tris_[td] = Tri{{p, y, w}, {nD, ta, tc}, static_cast<uint8_t>(bitB(prev(j)) | (split << 1))};
    tris_[ta] = Tri{{p, w, x}, {nA, tb, td}, static_cast<uint8_t>(bitA(next(e)) | (split << 2))};
    // tb and td reuse slots t and t2 and keep the outer edges nB and nD, so just the other two
    // neighbours need a new link.
    relink(nA, t, ta);
    relink(nC, t2, tc);
    touchCorners(ta);
    touchCorners(tc);
    touchCorners(td);
    touchCorners(tb);
    flipStack_.push_back(ta);
    flipStack_.push_back(tb);
    flipStack_.push_back(tc);
    flipStack_.push_back(td);
}

// Lawson's repair: every triangle on the stack holds p; the edge facing p is flipped while it is not locally
// Delaunay (and not a constraint), and both new triangles go back on the stack.
void Triangulation::restoreDelaunay(int32_t p) {
    while (!flipStack_.empty()) {
        int32_t t = flipStack_.back();
        flipStack_.pop_back();
        ++work_;
        // Valid for stale entries too: a flip leaves p in both triangles, so a slot still on the
        // stack keeps p as a corner.
        int i = indexOf(t, p);
        if ((tris_[t].fixed >> i) & 1) continue;
        if (!flipNeeded(t, i)) continue;
        // Read before the flip, which rewrites the neighbours of t.
        int32_t t2 = tris_[t].n[i];
        flip(t, i);
        flipStack_.push_back(t);
        flipStack_.push_back(t2);
    }
}

bool Triangulation::flipNeeded(int32_t t, int i) const {
    const Tri& r = tris_[t];
    int32_t p = r.v[i], u = r.v[next(i)], w = r.v[prev(i)];
    int32_t t2 = r.n[i];
    const Tri& s = tris_[t2];
    int32_t q = s.v[edgeTo(t2, t)];
    if (u == kGhost || w == kGhost) {
        // Both are ghosts: p conflicts with the neighbour when it sees that hull edge from outside.
        int g = indexOf(t2, kGhost);
        // Strictly positive, so a p in line with the hull edge causes no flip, which would make a
        // real triangle of zero area.
        return orient2d(pts_[s.v[next(g)]], pts_[s.v[prev(g)]], pts_[p]) > 0;
    }
    // Here u-w is a hull edge with a real triangle on p's side, and it stays.
    if (q == kGhost) return false;
    // Four points on one circle give zero and keep their diagonal. For p (0,0), u (1,0), w (0,1),
    // q (1,1) the determinant is -2 + 1 + 1 = 0. Flipping on zero could go back and forth without
    // end.
    return inCircle(pts_[p], pts_[u], pts_[w], pts_[q]) > 0;
}

// Replaces the shared edge u-w by p-q, reusing both slots. The new edge gets no fixed bit, so
// flipping a constraint would lose it; callers must check first.
void Triangulation::flip(int32_t t, int i) {
    Tri a = tris_[t];
    int32_t t2 = a.n[i];
    Tri b = tris_[t2];
    int j = edgeTo(t2, t);
    int32_t p = a.v[i], u = a.v[next(i)], w = a.v[prev(i)], q = b.v[j];
    int32_t nA = a.n[next(i)], nB = a.n[prev(i)], nC = b.n[next(j)], nD = b.n[prev(j)];
    uint8_t fA = (a.fixed >> next(i)) & 1, fB = (a.fixed >> prev(i)) & 1;
    uint8_t fC = (b.fixed >> next(j)) & 1, fD = (b.fixed >> prev(j)) & 1;
    // The four outer edges carry their bits to new positions: u-q at 0 and p-u at 2 here, q-w at 0
    // and w-p at 1 in t2.
    tris_[t] = Tri{{p, u, q}, {nC, t2, nB}, static_cast<uint8_t>(fC | (fB << 2))};
    tris_[t2] = Tri{{p, q, w}, {nD, nA, t}, static_cast<uint8_t>(fD | (fA << 1))};
    // Just u-q and w-p change slots; the other two outer neighbours already point to the right
    // one.
    relink(nC, t2, t);
    relink(nA, t, t2);
    touchCorners(t);
    touchCorners(t2);
}

void Triangulation::markDomain() {
    // A flood fill level by level: from the ghosts (depth 0) across edges that are not constraints, then one
    // level deeper across each constraint, so a triangle gets the fewest constraints between it and the
    // outside.
    const int32_t count = static_cast<int32_t>(tris_.size());
    depth_.assign(count, -1);
    std::vector<int32_t> level, nextLevel;
    for (int32_t t = 0; t < count; ++t) {
        if (isGhost(t)) nextLevel.push_back(t);
    }
    for (int32_t d = 0; !nextLevel.empty(); ++d) {
        level.clear();
        for (int32_t t : nextLevel) {
            // A triangle can be queued from several sides, or be reached within the level before
            // its turn; the first depth stands.
            if (depth_[t] >= 0) continue;
            depth_[t] = d;
            level.push_back(t);
        }
        nextLevel.clear();
        while (!level.empty()) {
            int32_t t = level.back();
            level.pop_back();
            const Tri& r = tris_[t];
            for (int i = 0; i < 3; ++i) {
                int32_t nb = r.n[i];
                if (depth_[nb] >= 0) continue;
                if ((r.fixed >> i) & 1) {
                    // Left unmarked for now, because the rest of this level may still reach it
                    // without crossing a constraint.
                    nextLevel.push_back(nb);
                } else {
                    depth_[nb] = d;
                    level.push_back(nb);
                }
            }
        }
    }
}

TriangulateResult Triangulation::Build(const std::vector<Point>& points,
                                       const std::vector<std::vector<int32_t>>& rings,
                                       const std::vector<int32_t>& steiner) {
    // Vertices are renumbered along a Hilbert curve so that neighbours in the plane sit close in memory.
    const std::vector<int32_t> curve = HilbertOrder(points);
    std::vector<int32_t> renumbered(points.size());
    pts_.resize(points.size());
    for (size_t k = 0; k < curve.size(); ++k) {
        // Maps a caller's index to its place on the curve. With curve {2, 0, 1}, point 2 becomes
        // vertex 0, point 0 vertex 1 and point 1 vertex 2.
        renumbered[curve[k]] = static_cast<int32_t>(k);
        pts_[k] = points[curve[k]];
    }
    tris_.clear();
    flipStack_.clear();
    depth_.clear();
    rng_ = 1;
    vertTri_.assign(pts_.size(), -1);
    // n points closed by ghosts make 2n - 2 triangles: 4 for the first three points, then two more
    // per insertion. The reserve covers that.
    tris_.reserve(2 * pts_.size() + 8);

    std::vector<char> inRing(pts_.size(), 0), isSteiner(pts_.size(), 0);
    for (const auto& ring : rings) {
        for (int32_t v : ring) inRing[renumbered[v]] = 1;
    }
    for (int32_t v : steiner) isSteiner[renumbered[v]] = 1;
    std::vector<int32_t> ringVerts, extra;
    // Ascending vertex numbers are curve order, which RoundsOrder expects. A point listed as both
    // ring and steiner counts as a ring vertex, repeats collapse, and points in neither list are
    // not inserted.
    for (int32_t v = 0; v < static_cast<int32_t>(pts_.size()); ++v) {
        if (inRing[v]) {
            ringVerts.push_back(v);
        } else if (isSteiner[v]) {
            extra.push_back(v);
        }
    }
    std::vector<std::vector<int32_t>> ids(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        ids[r].reserve(rings[r].size());
        for (int32_t v : rings[r]) ids[r].push_back(renumbered[v]);
    }
    switch (insertRings(ids, ringVerts)) {
        case RingResult::Ok:
            break;
        case RingResult::NoArea:
            tris_.clear();
            return TriangulateResult::Failure("the outline has no area (all points on one line)");
        // Also the result when a ring vertex lands on a position already taken, since insertVertex
        // then returns false.
        case RingResult::Crossing:
            tris_.clear();
            return TriangulateResult::Failure("constraint edges cross each other");
    }

    // The result is ignored on purpose of the loop: a point that coincides with an existing vertex
    // is skipped and the build goes on.
    for (int32_t v : RoundsOrder(extra)) insertVertex(v);

    // Has to come last, as splits and flips do not update depth_.
    markDomain();
    return {};
}

std::vector<Triangle> Triangulation::InsideTriangles() const {
    std::vector<Triangle> out;
    // Depths that do not match the triangles mean markDomain has not run on them, so nothing is
    // returned.
    if (depth_.size() != tris_.size()) return out;
    for (int32_t t = 0; t < static_cast<int32_t>(tris_.size()); ++t) {
        // Odd depth is inside: with an outline and one hole, the outside is 0, the area between
        // them 1 and the hole 2. An island in the hole would be 3 and is kept.
        if (depth_[t] < 0 || (depth_[t] & 1) == 0 || isGhost(t)) continue;
        const Tri& r = tris_[t];
        // Corners 1 and 2 are swapped, so the stored counter-clockwise triangles come out
        // clockwise in orient2d's terms.
        out.push_back(Triangle{pts_[r.v[0]], pts_[r.v[2]], pts_[r.v[1]]});
    }
    return out;
}

}  // namespace engine::geom
