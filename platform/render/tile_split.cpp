#include "platform/render/tile_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace engine {
namespace {

uint64_t gSplitRuns = 0;

struct PolyVertex {
    Vec3 p;
    Color c;
    Vec2 uv;
    int origin = -1;    // the mesh vertex it is, or -1 for a cut point
    uint8_t edges = 0;  // the source triangle's edges it lies on (bit k: corner k to corner k + 1)
};

// A triangle clipped by four lines has at most 7 corners.
struct Poly {
    std::array<PolyVertex, 12> v;
    int n = 0;
};

PolyVertex mix(const PolyVertex& a, const PolyVertex& b, float t) {
    return {lerpFree(a.p, b.p, t), lerpFree(a.c, b.c, t), lerpFree(a.uv, b.uv, t), -1, 0};
}

float& along(Vec2& uv, int axis) { return axis == 0 ? uv.x : uv.y; }
float along(const Vec2& uv, int axis) { return axis == 0 ? uv.x : uv.y; }

// A strict order of corners by value, so both triangles beside an edge take its ends the same way round.
bool before(const PolyVertex& a, const PolyVertex& b) {
    if (a.p.x != b.p.x) return a.p.x < b.p.x;
    if (a.p.y != b.p.y) return a.p.y < b.p.y;
    if (a.p.z != b.p.z) return a.p.z < b.p.z;
    if (a.uv.x != b.uv.x) return a.uv.x < b.uv.x;
    return a.uv.y < b.uv.y;
}

// The point of segment a-b on the tile line (axis, line). Every piece that meets the point computes it from
// the same data: on an edge of the source triangle from that edge's two ends (so the triangle across the edge
// gets the very same bits), inside it from the triangle's texture mapping at the point's coordinates. Pieces
// then meet without cracks however the rasterizer rounds.
PolyVertex cut(const PolyVertex& a, const PolyVertex& b, int axis, float line, const Poly& tri) {
    const float da = along(a.uv, axis) - line, db = along(b.uv, axis) - line;
    if (const uint8_t common = a.edges & b.edges) {
        const int k = (common & 1) ? 0 : (common & 2) ? 1 : 2;
        const PolyVertex* lo = &tri.v[k];
        const PolyVertex* hi = &tri.v[(k + 1) % 3];
        if (before(*hi, *lo)) std::swap(lo, hi);
        const float ul = along(lo->uv, axis), uh = along(hi->uv, axis);
        if (ul != uh) {
            PolyVertex m = mix(*lo, *hi, (line - ul) / (uh - ul));
            along(m.uv, axis) = line;
            m.edges = static_cast<uint8_t>(1 << k);
            return m;
        }
    }
    // Inside the triangle the segment runs along a line of the other axis, so both coordinates are known.
    Vec2 uv = mix(a, b, da / (da - db)).uv;
    along(uv, axis) = line;
    if (along(a.uv, 1 - axis) == along(b.uv, 1 - axis)) along(uv, 1 - axis) = along(a.uv, 1 - axis);
    const Vec2 e1 = tri.v[1].uv - tri.v[0].uv, e2 = tri.v[2].uv - tri.v[0].uv, q = uv - tri.v[0].uv;
    const float det = e1.x * e2.y - e2.x * e1.y;
    if (std::fabs(det) < 1e-12f) {
        PolyVertex m = mix(a, b, da / (da - db));
        m.uv = uv;
        return m;
    }
    const float w1 = (q.x * e2.y - e2.x * q.y) / det, w2 = (e1.x * q.y - q.x * e1.y) / det, w0 = 1 - w1 - w2;
    PolyVertex m;
    m.p = tri.v[0].p * w0 + tri.v[1].p * w1 + tri.v[2].p * w2;
    m.c = tri.v[0].c * w0 + tri.v[1].c * w1 + tri.v[2].c * w2;
    m.uv = uv;
    return m;
}

// Keeps the part with sign * (uv[axis] - line) >= 0.
void clip(const Poly& in, Poly& out, int axis, float line, float sign, const Poly& tri) {
    out.n = 0;
    if (in.n == 0) return;
    auto dist = [&](const PolyVertex& x) { return sign * (along(x.uv, axis) - line); };
    for (int i = 0; i < in.n; ++i) {
        const PolyVertex& a = in.v[i];
        const PolyVertex& b = in.v[(i + 1) % in.n];
        float da = dist(a), db = dist(b);
        if (da >= 0) out.v[out.n++] = a;
        if ((da > 0 && db < 0) || (da < 0 && db > 0)) out.v[out.n++] = cut(a, b, axis, line, tri);
        if (out.n >= 11) break;
    }
}

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
Vec2 clamp01(Vec2 uv) { return {math::clamp01(uv.x), math::clamp01(uv.y)}; }

// Writes pieces; a mesh vertex met again in the same tile (the neighbouring triangle) is shared.
class Writer {
   public:
    Writer(TileCache& c, size_t maxTriangles, size_t vertexCount)
        : c_(c), max_(maxTriangles), lastTile_(vertexCount, kNone), lastOut_(vertexCount, 0) {}
    size_t triangles() const { return triangles_; }
    bool full() const { return triangles_ >= max_; }

    void emitFan(const Poly& poly, Vec2 shift) {
        const int64_t tile =
            (static_cast<int64_t>(shift.x) << 32) ^ static_cast<uint32_t>(static_cast<int32_t>(shift.y));
        int ids[12];
        for (int i = 0; i < poly.n; ++i) {
            const PolyVertex& v = poly.v[i];
            if (v.origin >= 0 && lastTile_[static_cast<size_t>(v.origin)] == tile) {
                ids[i] = lastOut_[static_cast<size_t>(v.origin)];
                continue;
            }
            ids[i] = static_cast<int>(c_.positions.size());
            c_.positions.push_back(v.p);
            c_.colors.push_back(v.c);
            c_.uvs.push_back(clamp01(v.uv - shift));
            if (v.origin >= 0) {
                lastTile_[static_cast<size_t>(v.origin)] = tile;
                lastOut_[static_cast<size_t>(v.origin)] = ids[i];
            }
        }
        for (int i = 1; i + 1 < poly.n; ++i) {
            c_.indices.push_back(ids[0]);
            c_.indices.push_back(ids[i]);
            c_.indices.push_back(ids[i + 1]);
            ++triangles_;
        }
    }

   private:
    static constexpr int64_t kNone = INT64_MIN;
    TileCache& c_;
    size_t max_;
    size_t triangles_ = 0;
    std::vector<int64_t> lastTile_;
    std::vector<int> lastOut_;
};

// Drops consecutive repeats (a corner exactly on a line comes out twice).
void dedupe(Poly& p) {
    int w = 0;
    for (int i = 0; i < p.n; ++i) {
        const PolyVertex& x = p.v[i];
        if (w > 0 && x.uv == p.v[w - 1].uv && x.p == p.v[w - 1].p) continue;
        p.v[w++] = x;
    }
    if (w > 1 && p.v[0].uv == p.v[w - 1].uv && p.v[0].p == p.v[w - 1].p) --w;
    p.n = w;
}

// False when the triangle cannot be split within the budget (or its tiles lie beyond float precision).
bool splitTriangle(const Poly& tri, Writer& out, size_t budget) {
    float uMin = tri.v[0].uv.x, uMax = uMin, vMin = tri.v[0].uv.y, vMax = vMin;
    for (int i = 1; i < 3; ++i) {
        uMin = std::min(uMin, tri.v[i].uv.x), uMax = std::max(uMax, tri.v[i].uv.x);
        vMin = std::min(vMin, tri.v[i].uv.y), vMax = std::max(vMax, tri.v[i].uv.y);
    }
    auto range = [](float lo, float hi, double& first, double& last) {
        first = std::floor(double(lo));
        last = std::max(first, std::ceil(double(hi)) - 1);
    };
    double i0, i1, j0, j1;
    range(uMin, uMax, i0, i1);
    range(vMin, vMax, j0, j1);
    constexpr double kFar = 1e7;  // beyond this a float coordinate cannot hold a position inside its tile
    if (std::fabs(i0) > kFar || std::fabs(j0) > kFar || std::fabs(i1) > kFar || std::fabs(j1) > kFar)
        return false;
    if ((i1 - i0 + 1) * (j1 - j0 + 1) * 5 > static_cast<double>(budget)) return false;
    if (i0 == i1 && j0 == j1) {
        out.emitFan(tri, {float(i0), float(j0)});
        return true;
    }
    Poly a, col, b, piece;
    for (double i = i0; i <= i1; ++i) {
        clip(tri, a, 0, float(i), 1, tri);
        clip(a, col, 0, float(i + 1), -1, tri);
        if (col.n < 3) continue;
        float cvMin = col.v[0].uv.y, cvMax = cvMin;
        for (int k = 1; k < col.n; ++k)
            cvMin = std::min(cvMin, col.v[k].uv.y), cvMax = std::max(cvMax, col.v[k].uv.y);
        double cj0, cj1;
        range(cvMin, cvMax, cj0, cj1);
        for (double j = cj0; j <= cj1; ++j) {
            if (cj0 == cj1) {
                piece = col;
            } else {
                clip(col, b, 1, float(j), 1, tri);
                clip(b, piece, 1, float(j + 1), -1, tri);
            }
            dedupe(piece);
            if (piece.n < 3) continue;
            out.emitFan(piece, {float(i), float(j)});
        }
    }
    return true;
}

// Corner k (0..2) of triangle t.
int corner(const int* idx, size_t t, int k) { return idx[t * 3 + static_cast<size_t>(k)]; }

// Whether triangles t and t + 1 together cover an axis-aligned rectangle: they share one edge, the diagonal,
// and their four corners lie on two x and two y values. Sets the diagonal (d0, d1) and the two other corners.
bool rectanglePair(const Vec3* pos, const int* idx, size_t t, int& d0, int& d1, int& a, int& b) {
    int n = 0, lone = -1;
    for (int i = 0; i < 3; ++i) {
        const int v = corner(idx, t, i);
        bool found = false;
        for (int j = 0; j < 3; ++j)
            found = found || pos[static_cast<size_t>(corner(idx, t + 1, j))] == pos[static_cast<size_t>(v)];
        if (found)
            ++n;
        else
            lone = i;
    }
    if (n != 2 || lone < 0) return false;
    // Keep the first triangle's winding: lone, shared-next, other.
    a = corner(idx, t, lone);
    d0 = corner(idx, t, (lone + 1) % 3);
    d1 = corner(idx, t, (lone + 2) % 3);
    b = -1;
    for (int j = 0; j < 3; ++j) {
        const int v = corner(idx, t + 1, j);
        if (!(pos[static_cast<size_t>(v)] == pos[static_cast<size_t>(d0)]) &&
            !(pos[static_cast<size_t>(v)] == pos[static_cast<size_t>(d1)]))
            b = v;
    }
    if (b < 0) return false;
    const Vec3 &pa = pos[static_cast<size_t>(a)], &pb = pos[static_cast<size_t>(b)];
    const Vec3 &p0 = pos[static_cast<size_t>(d0)], &p1 = pos[static_cast<size_t>(d1)];
    // a and b are opposite corners across the diagonal: each shares x with one end of it and y with the other
    // (to within what the projection may round away).
    const float w = std::fabs(p1.x - p0.x), h = std::fabs(p1.y - p0.y);
    const float eps = 1e-4f * std::max(w, h);
    auto near = [eps](float u, float v) { return std::fabs(u - v) <= eps; };
    auto opposite = [&](const Vec3& c) {
        return (near(c.x, p0.x) && near(c.y, p1.y)) || (near(c.x, p1.x) && near(c.y, p0.y));
    };
    return w > eps && h > eps && opposite(pa) && opposite(pb) && !(near(pa.x, pb.x) && near(pa.y, pb.y));
}

// The software renderer draws two triangles that make an axis-aligned rectangle as one rectangle copy with
// whole-pixel edges, which opens a pixel column or row against the triangles beside it. Each such pair is
// drawn instead as four triangles around the middle of its diagonal (no new vertex on an outer edge).
void fanRectanglePairs(TileCache& c) {
    const size_t triangles = c.indices.size() / 3;
    std::vector<int> out;
    out.reserve(c.indices.size());
    for (size_t t = 0; t < triangles; ++t) {
        int d0, d1, a, b;
        if (t + 1 < triangles && rectanglePair(c.positions.data(), c.indices.data(), t, d0, d1, a, b)) {
            const auto i0 = static_cast<size_t>(d0), i1 = static_cast<size_t>(d1);
            const int m = static_cast<int>(c.positions.size());
            c.positions.push_back(lerpFree(c.positions[i0], c.positions[i1], 0.5f));
            c.colors.push_back(lerpFree(c.colors[i0], c.colors[i1], 0.5f));
            c.uvs.push_back(lerpFree(c.uvs[i0], c.uvs[i1], 0.5f));
            for (auto [p, q] : {std::pair{a, d0}, {d0, b}, {b, d1}, {d1, a}})
                out.insert(out.end(), {m, p, q});
            ++t;
            continue;
        }
        out.insert(out.end(), c.indices.begin() + static_cast<long>(t * 3),
                   c.indices.begin() + static_cast<long>(t * 3 + 3));
    }
    c.indices = std::move(out);
}

// Whether the mesh holds a pair of consecutive triangles that make an axis-aligned rectangle.
bool hasRectanglePair(const Vec3* positions, const int* indices, size_t indexCount) {
    int d0, d1, a, b;
    for (size_t t = 0; t + 1 < indexCount / 3; ++t)
        if (rectanglePair(positions, indices, t, d0, d1, a, b)) return true;
    return false;
}

}  // namespace

uint64_t tileSplitRuns() { return gSplitRuns; }

void buildTileCache(const Vec3* positions, const Color* colors, const Vec2* uvs, size_t vertexCount,
                    const int* indices, size_t indexCount, const TileParams& params, TileCache& cache,
                    size_t maxTriangles) {
    cache.positions.clear();
    cache.colors.clear();
    cache.uvs.clear();
    cache.indices.clear();
    cache.passthrough = false;
    cache.skippedInvalid = false;
    cache.truncated = false;
    cache.params = params;
    const bool repeat = params.wrap == WrapMode::Repeat;
    auto uvAt = [&](size_t i) { return uvs ? scale(uvs[i], params.scale) + params.offset : params.offset; };

    // One range check decides whether the mesh can be drawn as it is.
    bool allFinite = true, inRange = true;
    for (size_t i = 0; i < vertexCount; ++i) {
        Vec2 uv = uvAt(i);
        if (!finite(positions[i]) || !finite(uv)) {
            allFinite = false;
            break;
        }
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) inRange = false;
    }
    bool indicesOk = indexCount % 3 == 0;
    for (size_t i = 0; i < indexCount && indicesOk; ++i)
        indicesOk = indices[i] >= 0 && static_cast<size_t>(indices[i]) < vertexCount;
    if (allFinite && indicesOk && (inRange || !repeat) && !hasRectanglePair(positions, indices, indexCount)) {
        cache.passthrough = true;
        return;
    }
    if (repeat) ++gSplitRuns;

    Writer out(cache, maxTriangles, vertexCount);
    cache.positions.reserve(indexCount);
    cache.colors.reserve(indexCount);
    cache.uvs.reserve(indexCount);
    cache.indices.reserve(indexCount * 2);
    Poly tri;
    tri.n = 3;
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            if (indices[t + k] < 0 || static_cast<size_t>(indices[t + k]) >= vertexCount) {
                ok = false;
                break;
            }
            size_t vi = static_cast<size_t>(indices[t + k]);
            PolyVertex& pv = tri.v[k];
            pv.p = positions[vi];
            pv.c = colors ? colors[vi] : Color::white();
            pv.uv = uvAt(vi);
            pv.origin = static_cast<int>(vi);
            pv.edges = static_cast<uint8_t>((1 << k) | (1 << ((k + 2) % 3)));
            ok = ok && finite(pv.p) && finite(pv.uv);
        }
        if (!ok) {
            cache.skippedInvalid = true;
            continue;
        }
        if (repeat && !out.full() && splitTriangle(tri, out, maxTriangles - out.triangles())) continue;
        if (repeat) cache.truncated = true;
        for (int k = 0; k < 3; ++k) tri.v[k].uv = clamp01(tri.v[k].uv), tri.v[k].origin = -1;
        out.emitFan(tri, {0, 0});
    }
    fanRectanglePairs(cache);
}

}  // namespace engine
