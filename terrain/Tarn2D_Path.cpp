/*
 * Holds the outline of a terrain piece and the point-list geometry that shapes it. GetVerts is
 * where the parts meet: SplitSegments cuts the path where its edges change facing, CloseLoop works
 * the closing edge into those runs, and SmoothSegment fills each run with Hermite points. Runs are
 * index lists in which neighbours share their corner point, and a parallel list holds one
 * direction per run. The geometry functions are static and work on lists passed in; pathVerts is
 * treated as not repeating its first point, unlike the closed lists the interpolators expect.
 */
#include "terrain/Tarn2D_Path.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"
#include "terrain/Tarn2DT_PathTerrain.h"

namespace game {

using engine::Vec2;
using Points = Tarn2D_Path::Points;

namespace {

// A list shorter than the points is ignored as a whole, not used for the part it covers.
bool usable(const Tarn2D_Path::Overrides* overrides, size_t count) {
    return overrides && overrides->size() >= count;
}

// The four control indices of the Hermite and cubic forms. A closed list that repeats its first point steps
// back over the repeat; one that does not (a raw closed path) steps back to its last point.
void hermiteIndices(int count, int i, bool closed, bool repeatsFirst, int (&idx)[4]) {
    if (closed) {
        int before = i - 1;
        // With five entries, the first repeated, i = 0 steps back to 3, the last distinct point;
        // entry 4 equals entry 0 and would give a zero difference.
        if (before < 0) before = repeatsFirst ? count - 2 : count - 1;
        idx[0] = std::clamp(before, 0, count - 1);
        idx[1] = std::clamp(i, 0, count - 1);
        idx[2] = (i + 1) % count;
        idx[3] = (i + 2) % count;
        if (idx[2] < 0) idx[2] += count;
        if (idx[3] < 0) idx[3] += count;
    } else {
        // The clamp repeats the end points of an open list, so i = 0 uses 0, 0, 1, 2.
        idx[0] = std::clamp(i - 1, 0, count - 1);
        idx[1] = std::clamp(i, 0, count - 1);
        idx[2] = std::clamp(i + 1, 0, count - 1);
        idx[3] = std::clamp(i + 2, 0, count - 1);
    }
}

bool repeatsFirst(const Points& list) { return list.size() > 1 && list.front() == list.back(); }

// Runs from p1 at mu = 0 to p2 at mu = 1; p0 and p3 shape just the tangents m0 and m1. With
// tension and bias 0, m0 is (p2 - p0) / 2; tension 1 makes both tangents zero. HermiteGetTangent
// repeats the tangent formulas, so a change here belongs there too.
template <class V>
V hermite(const V& p0, const V& p1, const V& p2, const V& p3, float mu, float tension, float bias) {
    float mu2 = mu * mu, mu3 = mu2 * mu;
    V m0 = (p1 - p0) * ((1 + bias) * (1 - tension) / 2) + (p2 - p1) * ((1 - bias) * (1 - tension) / 2);
    V m1 = (p2 - p1) * ((1 + bias) * (1 - tension) / 2) + (p3 - p2) * ((1 - bias) * (1 - tension) / 2);
    float a0 = 2 * mu3 - 3 * mu2 + 1, a1 = mu3 - 2 * mu2 + mu, a2 = mu3 - mu2, a3 = -2 * mu3 + 3 * mu2;
    return p1 * a0 + m0 * a1 + m1 * a2 + p2 * a3;
}

// Float lists use the same arithmetic through a one-component wrapper.
struct Scalar {
    float v;
    Scalar operator+(Scalar o) const { return {v + o.v}; }
    Scalar operator-(Scalar o) const { return {v - o.v}; }
    Scalar operator*(float s) const { return {v * s}; }
};

// The caller says whether the list repeats its first point, because equal first and last floats
// prove nothing: two distinct points may share a scale.
float hermiteFloat(const std::vector<float>& list, int i, float t, bool closed, bool repeats, float tension,
                   float bias) {
    int count = static_cast<int>(list.size());
    if (count == 0) return 0;
    if (count == 1) return list[0];
    int idx[4];
    hermiteIndices(count, i, closed, repeats, idx);
    return hermite(Scalar{list[idx[0]]}, Scalar{list[idx[1]]}, Scalar{list[idx[2]]}, Scalar{list[idx[3]]}, t,
                   tension, bias)
        .v;
}

Vec2 hermitePoint(const Points& list, int i, float t, bool closed, float tension, float bias) {
    int count = static_cast<int>(list.size());
    if (count == 0) return {};
    if (count == 1) return list[0];
    int idx[4];
    hermiteIndices(count, i, closed, repeatsFirst(list), idx);
    return hermite(list[idx[0]], list[idx[1]], list[idx[2]], list[idx[3]], t, tension, bias);
}

// Number of points SmoothSegment puts into an edge of this length.
int insertsFor(float length, float distance) {
    // Length 5 at distance 2 gives 2 points and so three parts. The negated test below also turns
    // NaN into 0, and the cap is compared as a double because converting a huge value to int is
    // undefined.
    double n = std::trunc(static_cast<double>(length) / static_cast<double>(distance));
    if (!(n > 0)) return 0;
    return n > Tarn2D_Path::kMaxInsertsPerEdge ? Tarn2D_Path::kMaxInsertsPerEdge : static_cast<int>(n);
}

// What the path has said once in the running engine (an engine service, so each engine says it again).
struct PathWarnings {
    bool badDistance = false;
};

bool warnBadDistance(float distance) {
    // NaN fails this comparison too and counts as a bad distance.
    if (distance > 0) return false;
    bool* logged =
        engine::Runtime::exists() ? &engine::Runtime::current().service<PathWarnings>().badDistance : nullptr;
    if (!logged || !*logged) {
        if (logged) *logged = true;
        engine::log::warning("SmoothSegment: distance " + std::to_string(distance) +
                             " is not positive; the points are kept as they are");
    }
    return true;
}

}  // namespace

// Add and direct writes to pathVerts do not filter, so bad points that arrive later stay until
// DropBadPoints is called again.
void Tarn2D_Path::onCreate() { DropBadPoints(); }

bool Tarn2D_Path::DropBadPoints() {
    size_t before = pathVerts.size();
    std::erase_if(pathVerts, [](Vec2 p) { return !engine::isFinite(p); });
    if (pathVerts.size() == before) return false;
    engine::log::warning("terrain path " + object().name() + ": dropped " +
                         std::to_string(before - pathVerts.size()) +
                         " point(s) with NaN or infinite coordinates");
    return true;
}

Points Tarn2D_Path::GetVerts(float distance, bool splitCorners, bool invert) const {
    if (pathVerts.size() < 2) return pathVerts;
    std::vector<EdgeDirection> dirs;
    Segments segments;
    if (splitCorners) {
        // Passes closed as false because pathVerts does not repeat its first point; CloseLoop then
        // adds the edge back to the start.
        segments = SplitSegments(pathVerts, dirs, nullptr, invert, false);
        if (closed) CloseLoop(pathVerts, segments, dirs, true, invert);
    }
    // A single run has no corner to keep, so the path is smoothed as a whole. SmoothSegment leaves
    // out the return to the start, hence the appended first point.
    if (!splitCorners || segments.size() < 2) {
        Points out = SmoothSegment(pathVerts, distance, closed);
        if (closed) out.push_back(pathVerts.front());
        return out;
    }
    Points out;
    for (size_t s = 0; s < segments.size(); ++s) {
        // Smoothing each run as an open list keeps tangents from reaching past a corner, so the
        // corner stays sharp.
        Points piece = SmoothSegment(IndicesToList(pathVerts, segments[s]), distance, false);
        // Later pieces drop their first point, which is the last point of the piece before.
        out.insert(out.end(), piece.begin() + (s == 0 || piece.empty() ? 0 : 1), piece.end());
    }
    return out;
}

// Takes the edge with the smallest squared distance, the lower index on a tie, then tests the ends
// of an open path. For (0,0), (10,0) the point (12,0) is as near to the last point as to edge 0,
// so the result is 1, while (-3,0) gives -1.
int Tarn2D_Path::GetClosestSeg(Vec2 p) const {
    int count = Count();
    if (count == 0) return -1;
    int edges = closed ? count : count - 1;
    int best = -1;
    float bestDist = FLT_MAX;
    for (int i = 0; i < edges; ++i) {
        Vec2 c = GetClosestPointOnLine(pathVerts[i], pathVerts[(i + 1) % count], p, true);
        float d = (c - p).sqrLength();
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    if (!closed) {
        if ((pathVerts.back() - p).sqrLength() <= bestDist) best = count - 1;
        if ((pathVerts.front() - p).sqrLength() <= bestDist) best = -1;
    }
    return best;
}

// Moves the mean of the points into the local position: (0,0) and (4,0) become (-2,0) and (2,0),
// and the object moves by 2 in x. Dependants are rebuilt last, once points and position agree.
void Tarn2D_Path::ReCenter() {
    if (pathVerts.empty()) return;
    Vec2 c;
    for (Vec2 p : pathVerts) c += p;
    c /= static_cast<float>(pathVerts.size());
    for (Vec2& p : pathVerts) p -= c;
    engine::Vec3 pos = transform().localPosition();
    transform().setLocalPosition({pos.x + c.x, pos.y + c.y, pos.z});
    UpdateDependants(true);
}

void Tarn2D_Path::UpdateDependants(bool fullBuild) {
    for (auto* r : object().getAll<engine::Component>())
        if (auto* rebuildable = dynamic_cast<IRebuildable*>(r)) rebuildable->Build(fullBuild);
}

// Recreates colliders alone, without the Build that UpdateDependants runs.
void Tarn2D_Path::UpdateColliders() {
    for (auto* t : object().getAll<Tarn2DT_PathTerrain>())
        if (t->createCollider) t->RecreateCollider();
}

// Classifies the edge by its left-hand normal: moving toward +x gives Top, toward -y gives Right.
// A diagonal tie goes to Top or Bottom, and a zero-length edge reads as Top.
EdgeDirection Tarn2D_Path::GetDirection(Vec2 end, Vec2 start) {
    Vec2 d = end - start;
    Vec2 n{-d.y, d.x};
    if (std::fabs(n.x) <= std::fabs(n.y)) return n.y >= 0 ? EdgeDirection::Top : EdgeDirection::Bottom;
    return n.x >= 0 ? EdgeDirection::Right : EdgeDirection::Left;
}

EdgeDirection Tarn2D_Path::GetDirection(const Points& list, int index, bool invert, bool closed,
                                        const Overrides* overrides) {
    int count = static_cast<int>(list.size());
    if (count == 0) return EdgeDirection::Top;
    int a = index, b = index + 1;
    // A negative index means the edge leading to the first point. On a closed list it starts at
    // count - 2, since the last entry repeats the first.
    if (index < 0) {
        a = closed ? count - 2 : 0;
        b = closed ? 0 : 1;
    }
    a = std::clamp(a, 0, count - 1);
    // An override belongs to the edge that starts at its point and is returned as it is, without
    // invert.
    if (usable(overrides, list.size()) && (*overrides)[a] != EdgeDirection::None) return (*overrides)[a];
    int c = b <= count - 1 ? b : (closed ? count - 1 : a - 1);
    if (c < 0) c = a;
    EdgeDirection d = GetDirection(list[c], list[a]);
    return invert ? invertDirection(d) : d;
}

// position counts within indices, not within list. Overrides are checked against the full list,
// which the indices refer to, and then picked the same way so that both stay aligned.
EdgeDirection Tarn2D_Path::GetDirection(const Points& list, const std::vector<int>& indices, int position,
                                        bool invert, bool closed, const Overrides* overrides) {
    Points picked = IndicesToList(list, indices);
    Overrides pickedOverrides;
    const Overrides* use = nullptr;
    if (usable(overrides, list.size())) {
        pickedOverrides = IndicesToList(*overrides, indices);
        use = &pickedOverrides;
    }
    return GetDirection(picked, position, invert, closed, use);
}

// A point splits the path when the edges before and after it face different ways; the first and
// last point never do. Along (0,0), (4,0), (4,-4) the edges face Top and Right, so index 1 is a
// split.
bool Tarn2D_Path::IsSplit(const Points& list, int index, const Overrides* overrides) {
    int count = static_cast<int>(list.size());
    if (index <= 0 || index >= count - 1) return false;
    bool use = usable(overrides, list.size());
    EdgeDirection in = use && (*overrides)[index - 1] != EdgeDirection::None
                           ? (*overrides)[index - 1]
                           : GetDirection(list[index], list[index - 1]);
    EdgeDirection out = use && (*overrides)[index] != EdgeDirection::None
                            ? (*overrides)[index]
                            : GetDirection(list[index + 1], list[index]);
    return in != out;
}

// The corner index ends one run and begins the next: a split at 2 in four points gives 0, 1, 2 and
// 2, 3. The last point is never a split, so with two or more points each run has at least two
// indices. Directions are appended without clearing dirs, so pass it empty to keep it parallel to
// the result.
Tarn2D_Path::Segments Tarn2D_Path::SplitSegments(const Points& list, std::vector<EdgeDirection>& dirs,
                                                 const Overrides* overrides, bool invert, bool closed) {
    Segments segments;
    int count = static_cast<int>(list.size());
    if (count < 2) {
        std::vector<int> all;
        for (int i = 0; i < count; ++i) all.push_back(i);
        segments.push_back(std::move(all));
        dirs.push_back(EdgeDirection::Top);
        return segments;
    }
    std::vector<int> current;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        current.push_back(i);
        if (IsSplit(list, i, overrides)) {
            segments.push_back(current);
            dirs.push_back(GetDirection(list, start, invert, closed, overrides));
            current.assign(1, i);
            start = i;
        }
    }
    segments.push_back(std::move(current));
    dirs.push_back(GetDirection(list, start, invert, closed, overrides));
    return segments;
}

// Compares the facing of the last edge L, the closing edge C and the first edge F to decide which
// run takes the closing edge. Expects a list without a repeated first point and does not consult
// overrides. On a square 0, 1, 2, 3 all three differ, so the closing edge becomes its own run 3,
// 0.
bool Tarn2D_Path::CloseLoop(const Points& list, Segments& segments, std::vector<EdgeDirection>& dirs,
                            bool splitCorners, bool invert) {
    if (segments.empty() || segments.front().empty()) return true;
    int first = segments.front().front();
    if (!splitCorners) {
        segments.front().push_back(first);
        return true;
    }
    const std::vector<int>& lastSeg = segments.back();
    if (segments.front().size() < 2 || lastSeg.size() < 2) return true;
    int second = segments.front()[1];
    // Read before the runs change, since lastSeg refers into segments and a push_back may move its
    // elements.
    int last = lastSeg.back();
    int prevLast = lastSeg[lastSeg.size() - 2];
    EdgeDirection L = GetDirection(list[last], list[prevLast]);
    EdgeDirection C = GetDirection(list[first], list[last]);
    EdgeDirection F = GetDirection(list[second], list[first]);
    if (L != C && C != F) {
        segments.push_back({last, first});
        dirs.push_back(invert ? invertDirection(C) : C);
    } else if (C == F && L != C) {
        segments.front().insert(segments.front().begin(), last);
    } else if (C == F) {
        if (segments.size() == 1) {
            // One run all round: it simply ends where it started.
            segments.front().push_back(first);
        } else {
            // All three edges face the same way, so the start is no corner and the last run is
            // joined to the front of the first. Its direction goes with it to keep the lists
            // parallel.
            std::vector<int> merged = segments.back();
            merged.insert(merged.end(), segments.front().begin(), segments.front().end());
            segments.front() = std::move(merged);
            segments.pop_back();
            dirs.pop_back();
        }
    } else {
        segments.back().push_back(first);
    }
    return true;
}

void Tarn2D_Path::IndicesToLists(const Points& points, const std::vector<float>& scales,
                                 const std::vector<int>& indices, Points& outPoints,
                                 std::vector<float>& outScales) {
    // The outputs are cleared before the inputs are read, so they must not be the same vectors.
    outPoints.clear();
    outScales.clear();
    for (int i : indices) {
        outPoints.push_back(points[static_cast<size_t>(i)]);
        outScales.push_back(i >= 0 && static_cast<size_t>(i) < scales.size() ? scales[static_cast<size_t>(i)]
                                                                             : 1.f);
    }
}

// Averages the two edge normals. The result points to the right of travel, (0,-1) on a path toward
// +x, while GetSegmentNormal points to the left. A closed list must repeat its first point: index
// 0 looks back to count - 2 and the last index looks on to 1, both stepping over the repeat.
Vec2 Tarn2D_Path::GetNormal(const Points& list, int i, bool closed) {
    int count = static_cast<int>(list.size());
    if (count < 2) return {0, 1};
    i = std::clamp(i, 0, count - 1);
    Vec2 cur = closed && i == count - 1 ? list[0] : list[i];
    bool hasPrev = i - 1 >= 0 || closed;
    bool hasNext = i + 1 < count || closed;
    Vec2 prev = i - 1 >= 0 ? list[i - 1] : (closed ? list[count - 2] : Vec2{});
    Vec2 next = i + 1 < count ? list[i + 1] : (closed ? list[1] : Vec2{});
    // An open end has one neighbour; mirroring it through the point gives the normal of that
    // single edge.
    if (!hasPrev) prev = cur - (next - cur);
    if (!hasNext) next = cur - (prev - cur);
    Vec2 a = (prev - cur).normalized(), b = (next - cur).normalized();
    Vec2 n = (Vec2{-a.y, a.x} + Vec2{b.y, -b.x}) / 2.f;
    return n.normalized();
}

// Points to the left of travel, the side GetDirection classifies. The last point of an open list
// starts no edge, so it takes the edge before it.
Vec2 Tarn2D_Path::GetSegmentNormal(int i, const Points& list, bool closed) {
    int count = static_cast<int>(list.size());
    if (count < 2) return {0, 1};
    i = std::clamp(i, 0, count - 1);
    if (!closed && i == count - 1) i = count - 2;
    int next = closed ? (i + 1) % count : std::min(i + 1, count - 1);
    Vec2 d = list[next] - list[i];
    return Vec2{-d.y, d.x}.normalized();
}

Vec2 Tarn2D_Path::LinearGetPt(const Points& list, int i, float t, bool closed) {
    int count = static_cast<int>(list.size());
    if (count == 0) return {};
    if (count == 1) return list[0];
    i = std::clamp(i, 0, count - 1);
    int next = closed ? (i + 1) % count : std::min(count - 1, i + 1);
    return engine::lerpFree(list[i], list[next], t);
}

// The blend is not normalised again: (0,-1) and (1,0) halfway give (0.5,-0.5), about 0.71 long.
Vec2 Tarn2D_Path::LinearGetNormal(const Points& list, int i, float t, bool closed) {
    int count = static_cast<int>(list.size());
    if (count < 2) return {0, 1};
    i = std::clamp(i, 0, count - 1);
    int next = closed ? (i + 1) % count : std::min(count - 1, i + 1);
    return engine::lerp(GetNormal(list, i, closed), GetNormal(list, next, closed), t);
}

Vec2 Tarn2D_Path::HermiteGetPt(const Points& list, int i, float t, bool closed, float tension, float bias) {
    return hermitePoint(list, i, t, closed, tension, bias);
}

// Derivative of hermite by mu, not normalised: m0 at mu = 0 and m1 at mu = 1.
Vec2 Tarn2D_Path::HermiteGetTangent(const Points& list, int i, float mu, bool closed, float tension,
                                    float bias) {
    int count = static_cast<int>(list.size());
    if (count < 2) return {};
    int idx[4];
    hermiteIndices(count, i, closed, repeatsFirst(list), idx);
    Vec2 p0 = list[idx[0]], p1 = list[idx[1]], p2 = list[idx[2]], p3 = list[idx[3]];
    Vec2 m0 = (p1 - p0) * ((1 + bias) * (1 - tension) / 2) + (p2 - p1) * ((1 - bias) * (1 - tension) / 2);
    Vec2 m1 = (p2 - p1) * ((1 + bias) * (1 - tension) / 2) + (p3 - p2) * ((1 - bias) * (1 - tension) / 2);
    float mu2 = mu * mu;
    return p1 * (6 * mu2 - 6 * mu) + m0 * (3 * mu2 - 4 * mu + 1) + m1 * (3 * mu2 - 2 * mu) +
           p2 * (-6 * mu2 + 6 * mu);
}

Vec2 Tarn2D_Path::HermiteGetNormal(const Points& list, int i, float t, bool closed, float tension,
                                   float bias) {
    Vec2 tan = HermiteGetTangent(list, i, std::clamp(t, 0.f, 1.f), closed, tension, bias);
    return Vec2{tan.y, -tan.x}.normalized();
}

// Treats a closed list as one that repeats its first value, so pass it in that form.
float Tarn2D_Path::HermiteGetFloat(const std::vector<float>& list, int i, float t, bool closed, float tension,
                                   float bias) {
    return hermiteFloat(list, i, t, closed, true, tension, bias);
}

// Runs from p1 at mu = 0 to p2 at mu = 1, starting with slope p2 - p0, twice that of the default
// Hermite form. Under three points mu is ignored and a control point is returned.
Vec2 Tarn2D_Path::CubicGetPt(const Points& list, int i, float mu, bool closed) {
    int count = static_cast<int>(list.size());
    if (count == 0) return {};
    if (count < 3) return list[std::clamp(i, 0, count - 1)];
    int i0, i1 = std::clamp(i, 0, count - 1), i2, i3;
    if (closed) {
        // Wrapping at count - 1 steps over the repeated first point: with five entries i = 3 gives
        // i2 = 0 and i3 = 1.
        int m = count - 1;
        i0 = i - 1 < 0 ? count - 1 : i - 1;
        i2 = (i + 1) % m;
        i3 = (i + 2) % m;
    } else {
        i0 = std::clamp(i - 1, 0, count - 1);
        i2 = std::clamp(i + 1, 0, count - 1);
        i3 = std::clamp(i + 2, 0, count - 1);
    }
    Vec2 p0 = list[i0], p1 = list[i1], p2 = list[i2], p3 = list[i3];
    Vec2 a0 = p3 - p2 - p0 + p1, a1 = p0 - p1 - a0, a2 = p2 - p0;
    return a0 * (mu * mu * mu) + a1 * (mu * mu) + a2 * mu + p1;
}

// Takes the direction to a second sample 0.01 further on, so t = 1 also samples at 1.01.
Vec2 Tarn2D_Path::CubicGetNormal(const Points& list, int i, float t, bool closed) {
    Vec2 d = (CubicGetPt(list, i, t + 0.01f, closed) - CubicGetPt(list, i, t, closed)).normalized();
    return {d.y, -d.x};
}

// Keeps the input points and spaces the new ones evenly in the edge parameter, at 1/3 and 2/3 for
// two inserts. A closed result returns to the start just when the list already did; the edge after
// a repeated first point has length zero and adds nothing.
Points Tarn2D_Path::SmoothSegment(const Points& list, float distance, bool closed) {
    if (list.size() < 2 || warnBadDistance(distance)) return list;
    int count = static_cast<int>(list.size());
    int edges = closed ? count : count - 1;
    Points out;
    out.reserve(list.size());
    for (int i = 0; i < edges; ++i) {
        out.push_back(list[i]);
        int n = insertsFor((list[(i + 1) % count] - list[i]).length(), distance);
        for (int k = 0; k < n; ++k)
            out.push_back(
                HermiteGetPt(list, i, static_cast<float>(k + 1) / static_cast<float>(n + 1), closed));
    }
    if (!closed) out.push_back(list.back());
    return out;
}

// Interpolates a scale beside each point, so both outputs have the same length. Missing scales are
// 1 and surplus ones are cut off. Results are built in locals and moved out last, so the outputs
// may be the same vectors as the inputs.
void Tarn2D_Path::SmoothSegment(const Points& list, const std::vector<float>& scalesIn, float distance,
                                bool closed, Points& outList, std::vector<float>& outScales) {
    std::vector<float> scales = scalesIn;
    scales.resize(list.size(), 1.f);
    if (list.size() < 2 || warnBadDistance(distance)) {
        outList = list;
        outScales = scales;
        return;
    }
    bool repeats = repeatsFirst(list);
    int count = static_cast<int>(list.size());
    int edges = closed ? count : count - 1;
    Points pts;
    std::vector<float> sc;
    for (int i = 0; i < edges; ++i) {
        pts.push_back(list[i]);
        sc.push_back(scales[i]);
        int n = insertsFor((list[(i + 1) % count] - list[i]).length(), distance);
        for (int k = 0; k < n; ++k) {
            float f = static_cast<float>(k + 1) / static_cast<float>(n + 1);
            pts.push_back(HermiteGetPt(list, i, f, closed));
            sc.push_back(hermiteFloat(scales, i, f, closed, repeats, 0, 0));
        }
    }
    if (!closed) {
        pts.push_back(list.back());
        sc.push_back(scales.back());
    }
    outList = std::move(pts);
    outScales = std::move(sc);
}

float Tarn2D_Path::GetLength(const Points& list, bool closed) {
    if (list.size() < 2) return 0;
    float sum = 0;
    for (size_t i = 0; i + 1 < list.size(); ++i) sum += (list[i + 1] - list[i]).length();
    if (closed) sum += (list.front() - list.back()).length();
    return sum;
}

float Tarn2D_Path::GetLengthToIndex(const Points& list, int index) {
    if (list.size() < 2 || index <= 0) return 0;
    int end = std::min(index, static_cast<int>(list.size()) - 1);
    float sum = 0;
    for (int i = 0; i < end; ++i) sum += (list[i + 1] - list[i]).length();
    return sum;
}

// For (0,0), (4,0), (10,0) and fraction 0.7 the target is 7: edge 0 ends at 4, so the result is
// index 1 with edgeFraction 0.5. From 1 upward an open list stays at the end of its last edge,
// while a closed one wraps, 1.25 acting as 0.25.
void Tarn2D_Path::LocatePercent(const Points& list, float fraction, int& index, float& edgeFraction,
                                float length, bool closed) {
    int count = static_cast<int>(list.size());
    if (fraction >= 1) {
        if (!closed) {
            index = std::max(0, count - 2);
            edgeFraction = 1;
            return;
        }
        fraction -= std::floor(fraction);
    }
    index = 0;
    edgeFraction = 0;
    if (count < 2) return;
    // Measured without a closing edge, which is the full length for a closed list that repeats its
    // first point.
    if (length == 0) length = GetLength(list, false);
    float target = fraction * length;
    int edges = closed ? count : count - 1;
    float sum = 0;
    for (int i = 0; i < edges; ++i) {
        float len = (list[(i + 1) % count] - list[i]).length();
        // Skipping zero-length edges avoids a division by zero; if all points coincide, index 0
        // and fraction 0 remain.
        if (len == 0) continue;
        if (sum + len >= target) {
            index = i;
            edgeFraction = (target - sum) / len;
            return;
        }
        sum += len;
    }
}

// Projects p onto the line through a and b. Without clamp the result can lie beyond either end;
// when a equals b there is no direction to project on and a is returned.
Vec2 Tarn2D_Path::GetClosestPointOnLine(Vec2 a, Vec2 b, Vec2 p, bool clamp) {
    Vec2 ab = b - a;
    float l2 = ab.sqrLength();
    if (l2 == 0) return a;
    float t = engine::dot(p - a, ab) / l2;
    if (clamp) t = std::clamp(t, 0.f, 1.f);
    return a + ab * t;
}

float Tarn2D_Path::GetDistanceFromPath(const Points& list, Vec2 p, bool closed) {
    int count = static_cast<int>(list.size());
    if (count < 2) return FLT_MAX;
    int edges = closed ? count : count - 1;
    float best = FLT_MAX;
    for (int i = 0; i < edges; ++i) {
        Vec2 c = GetClosestPointOnLine(list[i], list[(i + 1) % count], p, true);
        best = std::min(best, (c - p).sqrLength());
    }
    return std::sqrt(best);
}

engine::Rect Tarn2D_Path::GetBounds(const Points& list) {
    if (list.empty()) return {};
    float x0 = list[0].x, x1 = x0, y0 = list[0].y, y1 = y0;
    for (Vec2 p : list) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The height runs down from the top edge: (1,2) and (4,6) give (1, 6, 3, -4).
    return {x0, y1, x1 - x0, y0 - y1};
}

// Solves both lines as A * x + B * y = C, without regard to where the segments end. (0,1), (2,1)
// and (3,0), (3,2) have det 4 and meet at (3,1). A true crossing at the origin looks the same as
// parallel lines.
Vec2 Tarn2D_Path::LineIntersectionPoint(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    float A1 = a2.y - a1.y, B1 = a1.x - a2.x, C1 = A1 * a1.x + B1 * a1.y;
    float A2 = b2.y - b1.y, B2 = b1.x - b2.x, C2 = A2 * b1.x + B2 * b1.y;
    float det = A1 * B2 - A2 * B1;
    if (det == 0) return {};
    return {(B2 * C1 - B1 * C2) / det, (A1 * C2 - A2 * C1) / det};
}

namespace {
// Parameters of the crossing along a and b; false for parallel segments.
bool crossing(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2, float& t, float& u) {
    // Solves a1 + t * a = b1 - u * b. On false t and u stay unset, so test the result before
    // reading them. Collinear segments count as parallel even if they overlap.
    Vec2 a = a2 - a1, b = b1 - b2, c = a1 - b1;
    float denom = a.y * b.x - a.x * b.y;
    if (denom == 0) return false;
    t = (b.y * c.x - b.x * c.y) / denom;
    u = (a.x * c.y - a.y * c.x) / denom;
    return true;
}
}  // namespace

// Ends are included, so segments that touch at an end point count, unless they are parallel.
bool Tarn2D_Path::LineSegmentIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    float t, u;
    return crossing(a1, a2, b1, b2, t, u) && t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Ends are excluded, so neighbouring edges that just share a point do not count.
bool Tarn2D_Path::LineSegmentIntersectionExclusive(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    float t, u;
    return crossing(a1, a2, b1, b2, t, u) && t > 0 && t < 1 && u > 0 && u < 1;
}

}  // namespace game
