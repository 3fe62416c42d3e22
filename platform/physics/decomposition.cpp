/*
 * Turns closed outlines into convex pieces small enough for Box2D. decompose takes each loop at an
 * even nesting depth as solid and joins the holes directly inside it to its ring by bridges. The
 * ring is cut into triangles, neighbours are merged while convex, and each result passes through
 * convexPiece, which may reject it. All steps work on ids into one shared vertex list, so merging
 * can match edges by id rather than by position. Failures are reported in the result and the
 * remaining pieces are still returned.
 */
#include "platform/physics/decomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/physics/shape_cleaning.h"

namespace engine::phys {
namespace {

// Positive for a left turn at b, zero when straight: (0,0), (1,0), (1,1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - b); }

// The triangle must be counter-clockwise; points on its border count as inside.
bool inTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Splices a clockwise hole into a counter-clockwise ring through a bridge from the hole's rightmost
// vertex to a visible ring vertex. False when no ring edge lies to the right of the hole.
bool bridgeHole(const std::vector<Vec2>& verts, std::vector<int>& ring, const std::vector<int>& hole) {
    // Picks the rightmost hole vertex, the lowest one on a tie.
    int m = 0;
    for (int i = 1; i < static_cast<int>(hole.size()); ++i) {
        const Vec2& a = verts[hole[i]];
        const Vec2& b = verts[hole[m]];
        if (a.x > b.x || (a.x == b.x && a.y < b.y)) m = i;
    }
    const Vec2 M = verts[hole[m]];
    const int n = static_cast<int>(ring.size());
    float bestX = std::numeric_limits<float>::infinity();
    int bestEdge = -1;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = verts[ring[i]];
        const Vec2& b = verts[ring[(i + 1) % n]];
        // A level edge would divide by zero below.
        if (a.y == b.y) continue;
        if ((a.y < M.y && b.y < M.y) || (a.y > M.y && b.y > M.y)) continue;
        // Where the ray going right from M meets the edge: for M.y = 0, the edge (4,-1) to (6,1)
        // gives x = 4 + 1 * 2 / 2 = 5.
        float x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= M.x && x < bestX) {
            bestX = x;
            bestEdge = i;
        }
    }
    if (bestEdge < 0) return false;
    // Start with the edge's right-hand end. If the ray hits that vertex exactly, it is visible and
    // the search below is not needed.
    int pi = verts[ring[bestEdge]].x > verts[ring[(bestEdge + 1) % n]].x ? bestEdge : (bestEdge + 1) % n;
    const Vec2 I{bestX, M.y};
    const Vec2 P = verts[ring[pi]];
    if (!(I == P)) {
        // A ring vertex inside triangle (M, I, P) would block the view; take the one nearest the ray.
        Vec2 t0 = M, t1 = I, t2 = P;
        // inTriangle needs counter-clockwise order, and P may lie above or below the ray.
        if (cross(t1 - t0, t2 - t0) < 0) std::swap(t1, t2);
        float bestTan = std::numeric_limits<float>::infinity(), bestDist = bestTan;
        for (int j = 0; j < n; ++j) {
            if (j == pi) continue;
            const Vec2 q = verts[ring[j]];
            if (q.x <= M.x || !inTriangle(t0, t1, t2, q)) continue;
            float tanv = std::fabs(q.y - M.y) / (q.x - M.x);
            float dist = (q - M).sqrLength();
            if (tanv < bestTan || (tanv == bestTan && dist < bestDist)) {
                bestTan = tanv;
                bestDist = dist;
                pi = j;
            }
        }
    }
    // ring[..pi], hole from m around to m again, then pi again.
    std::vector<int> out;
    // The two extra places hold the second copies of M and P, since the bridge is walked in both
    // directions: a ring of 4 and a hole of 4 give 10 ids.
    out.reserve(ring.size() + hole.size() + 2);
    out.insert(out.end(), ring.begin(), ring.begin() + pi + 1);
    for (size_t k = 0; k <= hole.size(); ++k) out.push_back(hole[(m + k) % hole.size()]);
    out.push_back(ring[pi]);
    out.insert(out.end(), ring.begin() + pi + 1, ring.end());
    ring.swap(out);
    return true;
}

// Ear clipping of a ring of vertex ids; triangles are counter-clockwise id triples.
bool earClip(const std::vector<Vec2>& verts, const std::vector<int>& ring,
             std::vector<std::vector<int>>& tris) {
    const int n = static_cast<int>(ring.size());
    if (n < 3) return true;
    // Links run over ring positions, not vertex ids, because a bridged ring holds some ids twice.
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto at = [&](int i) { return verts[ring[i]]; };
    auto isEar = [&](int i) {
        const Vec2 a = at(prev[i]), b = at(i), c = at(next[i]);
        if (turn(a, b, c) <= 0) return false;
        for (int j = next[next[i]]; j != prev[i]; j = next[j]) {
            const Vec2 p = at(j);
            // Compared by position, so the duplicate vertices of a bridge do not block the ear
            // they touch.
            if (p == a || p == b || p == c) continue;
            if (inTriangle(a, b, c, p)) return false;
        }
        return true;
    };
    auto unlink = [&](int i) {
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
    };
    // stop marks where the current scan began and moves with each removal, so coming back to it
    // means no remaining vertex is an ear.
    int count = n, i = 0, stop = 0;
    while (count > 3) {
        if (isEar(i)) {
            tris.push_back({ring[prev[i]], ring[i], ring[next[i]]});
            unlink(i);
            --count;
            i = stop = next[i];
            continue;
        }
        i = next[i];
        if (i != stop) continue;
        // A full turn without an ear: drop a flat vertex if there is one, else give up on the rest.
        int flat = -1;
        int j = i;
        do {
            if (std::fabs(turn(at(prev[j]), at(j), at(next[j]))) < 1e-9f) {
                flat = j;
                break;
            }
            j = next[j];
        } while (j != i);
        // Triangles cut so far stay in tris, and the caller still uses them.
        if (flat < 0) return false;
        unlink(flat);
        --count;
        i = stop = next[flat];
    }
    // The last three vertices give no triangle when they are flat or clockwise.
    if (turn(at(prev[i]), at(i), at(next[i])) > 0) tris.push_back({ring[prev[i]], ring[i], ring[next[i]]});
    return true;
}

bool convexRing(const std::vector<Vec2>& verts, const std::vector<int>& poly) {
    const size_t n = poly.size();
    // Straight corners and very slight right turns pass, so rounding does not prevent a merge.
    for (size_t i = 0; i < n; ++i)
        if (turn(verts[poly[i]], verts[poly[(i + 1) % n]], verts[poly[(i + 2) % n]]) < -1e-7f) return false;
    return true;
}

// Polygon p holds edge a->b, q holds b->a; the union without that edge.
std::vector<int> mergeAlong(const std::vector<int>& p, const std::vector<int>& q, int a, int b) {
    auto rotateTo = [](const std::vector<int>& v, int first) {
        auto it = std::find(v.begin(), v.end(), first);
        std::vector<int> r(it, v.end());
        r.insert(r.end(), v.begin(), it);
        return r;
    };
    // Merging (0,1,2) and (0,2,3) along 2->0: pr is 0,1,2 and qr is 2,3,0. Adding qr without its
    // ends gives 0,1,2,3.
    std::vector<int> pr = rotateTo(p, b);  // b ... a
    std::vector<int> qr = rotateTo(q, a);  // a ... b
    std::vector<int> out = pr;
    out.insert(out.end(), qr.begin() + 1, qr.end() - 1);
    return out;
}

void mergeTriangles(const std::vector<Vec2>& verts, std::vector<std::vector<int>>& polys, int maxVertices) {
    std::vector<bool> alive(polys.size(), true);
    // Maps each directed edge to its polygon. Neighbours run along a shared edge in opposite
    // directions, so looking up b->a finds the piece across a->b.
    std::map<std::pair<int, int>, int> owner;
    for (int p = 0; p < static_cast<int>(polys.size()); ++p)
        for (size_t k = 0; k < polys[p].size(); ++k)
            owner[{polys[p][k], polys[p][(k + 1) % polys[p].size()]}] = p;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int p = 0; p < static_cast<int>(polys.size()); ++p) {
            if (!alive[p]) continue;
            for (size_t k = 0; k < polys[p].size(); ++k) {
                int a = polys[p][k], b = polys[p][(k + 1) % polys[p].size()];
                auto it = owner.find({b, a});
                if (it == owner.end() || it->second == p || !alive[it->second]) continue;
                int q = it->second;
                // The two shared vertices are counted twice: two triangles make 3 + 3 - 2 = 4.
                if (static_cast<int>(polys[p].size() + polys[q].size()) - 2 > maxVertices) continue;
                std::vector<int> merged = mergeAlong(polys[p], polys[q], a, b);
                if (!convexRing(verts, merged)) continue;
                owner.erase({a, b});
                owner.erase({b, a});
                polys[p] = std::move(merged);
                alive[q] = false;
                polys[q].clear();
                // Edges that came from q must now name p, or later lookups would find a dead
                // piece.
                for (size_t e = 0; e < polys[p].size(); ++e)
                    owner[{polys[p][e], polys[p][(e + 1) % polys[p].size()]}] = p;
                changed = true;
                // The loop's increment wraps this back to 0.
                k = static_cast<size_t>(-1);  // rescan the grown piece
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (size_t p = 0; p < polys.size(); ++p)
        if (alive[p]) out.push_back(std::move(polys[p]));
    polys.swap(out);
}

}  // namespace

std::vector<Vec2> convexPiece(const std::vector<Vec2>& points) {
    std::vector<Vec2> ps;
    for (const Vec2& p : points) {
        if (!isFinite(p)) continue;
        bool near = false;
        // The earlier point wins, and later ones within the weld distance are dropped.
        for (const Vec2& q : ps)
            if ((p - q).sqrLength() < kPieceWeld * kPieceWeld) near = true;
        if (!near) ps.push_back(p);
    }
    if (ps.size() < 3) return {};
    // The two passes below build the lower and then the upper hull, and both need this
    // left-to-right order. Popping on <= 0 also removes points in the middle of straight sides.
    std::sort(ps.begin(), ps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * ps.size());
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], ps[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = ps[i];
    }
    // t keeps this pass from popping the finished lower chain. The pass ends on the starting point
    // again, so the resize below drops that repeat.
    for (size_t i = ps.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 1] - hull[k - 2], ps[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = ps[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return {};
    float area = 0.5f * signedArea2(hull);
    float longest = 0, extent = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        longest = std::max(longest, (hull[(i + 1) % hull.size()] - hull[i]).length());
        extent = std::max({extent, std::fabs(hull[i].x), std::fabs(hull[i].y)});
    }
    // Slivers thinner than float precision at this distance from the origin would look degenerate to Box2D.
    float minThickness = 1e-4f + extent * 2e-7f;
    // Twice the area over the longest side is the height of a triangle on that side. A triangle 1
    // long and 0.00005 high passes the area test but fails here, as 0.00005 is below 0.0001.
    if (area < kMinPieceArea || 2 * area / longest < minThickness) return {};
    return hull;
}

Decomposition decompose(const std::vector<std::vector<Vec2>>& loops, int maxVertices) {
    Decomposition out;
    maxVertices = std::clamp(maxVertices, 3, kMaxPieceVertices);
    std::vector<int> depth = nestingDepths(loops);
    std::vector<Vec2> verts;
    auto addLoop = [&](const std::vector<Vec2>& loop, bool ccw) {
        std::vector<int> ids;
        bool isCcw = signedArea2(loop) > 0;
        for (size_t i = 0; i < loop.size(); ++i) {
            // Reads the loop backwards when its winding is not the wanted one: outer rings go
            // counter-clockwise, holes clockwise.
            size_t k = isCcw == ccw ? i : loop.size() - 1 - i;
            ids.push_back(static_cast<int>(verts.size()));
            verts.push_back(loop[k]);
        }
        return ids;
    };
    for (size_t o = 0; o < loops.size(); ++o) {
        // Even depths are solid and odd ones are holes, so an island inside a hole, at depth 2,
        // gets a ring of its own.
        if (depth[o] % 2 != 0 || loops[o].size() < 3) continue;
        std::vector<int> ring = addLoop(loops[o], true);
        // Holes: loops one level deeper that lie inside this one.
        std::vector<std::pair<float, size_t>> holes;
        for (size_t h = 0; h < loops.size(); ++h) {
            if (depth[h] != depth[o] + 1 || loops[h].size() < 3) continue;
            Vec2 probe = (loops[h][0] + loops[h][1]) * 0.5f;
            if (!loopContains(loops[o], probe)) continue;
            float maxX = -std::numeric_limits<float>::infinity();
            for (const Vec2& p : loops[h]) maxX = std::max(maxX, p.x);
            holes.push_back({maxX, h});
        }
        // Rightmost first, because each bridge runs to the right and any hole in its way must
        // already be part of the ring. Ties go by index, which keeps the result repeatable.
        std::sort(holes.begin(), holes.end(), [](auto& a, auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        for (auto& [x, h] : holes) {
            std::vector<int> hole = addLoop(loops[h], false);
            // A hole that finds no bridge is left out of the ring, so its area stays filled and
            // the result is marked incomplete.
            if (!bridgeHole(verts, ring, hole)) out.incomplete = true;
        }
        std::vector<std::vector<int>> polys;
        if (!earClip(verts, ring, polys)) out.incomplete = true;
        mergeTriangles(verts, polys, maxVertices);
        for (auto& poly : polys) {
            std::vector<Vec2> pts;
            for (int id : poly) pts.push_back(verts[id]);
            std::vector<Vec2> piece = convexPiece(pts);
            if (piece.empty() || static_cast<int>(piece.size()) > maxVertices)
                ++out.droppedPieces;
            else
                out.pieces.push_back(std::move(piece));
        }
    }
    return out;
}

}  // namespace engine::phys
