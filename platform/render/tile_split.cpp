#include "platform/render/tile_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace engine {
namespace {

uint64_t gSplitRuns = 0;

struct PolyVertex {
    Vec3 p;
    Color c;
    Vec2 uv;
    int origin = -1;  // the mesh vertex it is, or -1 for a cut point
};

// A triangle clipped by four lines has at most 7 corners.
struct Poly {
    std::array<PolyVertex, 12> v;
    int n = 0;
};

PolyVertex mix(const PolyVertex& a, const PolyVertex& b, float t) {
    return {lerpFree(a.p, b.p, t), lerpFree(a.c, b.c, t), lerpFree(a.uv, b.uv, t), -1};
}

// Keeps the part with sign * (uv[axis] - line) >= 0.
void clip(const Poly& in, Poly& out, int axis, float line, float sign) {
    out.n = 0;
    if (in.n == 0) return;
    auto dist = [&](const PolyVertex& x) { return sign * ((axis == 0 ? x.uv.x : x.uv.y) - line); };
    for (int i = 0; i < in.n; ++i) {
        const PolyVertex& a = in.v[i];
        const PolyVertex& b = in.v[(i + 1) % in.n];
        float da = dist(a), db = dist(b);
        if (da >= 0) out.v[out.n++] = a;
        if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
            PolyVertex m = mix(a, b, da / (da - db));
            // Exactly on the line, whatever the rounding.
            (axis == 0 ? m.uv.x : m.uv.y) = line;
            out.v[out.n++] = m;
        }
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
        clip(tri, a, 0, float(i), 1);
        clip(a, col, 0, float(i + 1), -1);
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
                clip(col, b, 1, float(j), 1);
                clip(b, piece, 1, float(j + 1), -1);
            }
            dedupe(piece);
            if (piece.n < 3) continue;
            out.emitFan(piece, {float(i), float(j)});
        }
    }
    return true;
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
    if (allFinite && indicesOk && (inRange || !repeat)) {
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
}

}  // namespace engine
