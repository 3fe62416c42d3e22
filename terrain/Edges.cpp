/*
 * Builds the drawn strips along a terrain path. AddEdges cuts the path into runs, sorts them by
 * depth and passes each to AddSegment, which finds the description, seeds the random picks and
 * drives an EdgeStrip. AddBody lays tiles along the run, asking RunMeasure where each column
 * falls, and AddCap finishes the two ends of a run that is not closed. All vertices go into the
 * terrain's shared builder. The random state is saved and put back around each run, so other
 * random draws are not disturbed.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/scene/scene_object.h"
#include "terrain/LeanScale.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_Path.h"

namespace game {

using engine::Rect;
using engine::Vec2;
using Points = Tarn2D_Path::Points;

namespace {

// Most tiles one run is cut into.
constexpr double kMaxTiles = 1000000;

// Seeds from a position as a 64-bit integer toward zero; NaN and out-of-range values give 0.
int64_t seedOf(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, also returns 0.
    // The bound lies just below the 64-bit limit, which keeps the cast defined. 3.7 gives 3 and
    // -3.7 gives -3.
    if (!(std::fabs(v) < 9.2e18)) return 0;
    return static_cast<int64_t>(v);
}

// LocatePercent and GetLengthToIndex over one run with a forward cursor: the running sums are the same
// sequential float sums, so the answers are identical while the fractions grow.
class RunMeasure {
   public:
    // lens_[i] is the length of edge i and sums_[i] the distance from the start to point i. Points
    // at x 0, 3 and 7 give lengths 3, 4 and sums 0, 3, 7; a closed run adds the edge of 7 back to
    // the start.
    RunMeasure(const Points& points, bool closed) : points_(points), closed_(closed) {
        int count = static_cast<int>(points.size());
        edges_ = count < 2 ? 0 : (closed ? count : count - 1);
        // One entry more than there are edges, so a cursor that has run past the last edge can
        // still be looked up.
        sums_.resize(static_cast<size_t>(edges_) + 1, 0.f);
        lens_.resize(static_cast<size_t>(edges_), 0.f);
        float sum = 0;
        for (int i = 0; i < edges_; ++i) {
            float len =
                (points[static_cast<size_t>((i + 1) % count)] - points[static_cast<size_t>(i)]).length();
            lens_[static_cast<size_t>(i)] = len;
            sum += len;
            sums_[static_cast<size_t>(i) + 1] = sum;
        }
    }

    // Turns a fraction of the run into an edge and a position on it. With edges of 3 and 4 and a
    // length of 7, fraction 0.5 aims at 3.5: edge 0 ends at 3, so the answer is index 1 and
    // edgeFraction 0.5 / 4 = 0.125.
    void locate(float fraction, float length, int& index, float& edgeFraction) {
        int count = static_cast<int>(points_.size());
        if (fraction >= 1) {
            if (!closed_) {
                // The end of an open run is given as the last edge at fraction 1, so index + 1 is
                // still a point.
                index = std::max(0, count - 2);
                edgeFraction = 1;
                return;
            }
            fraction -= std::floor(fraction);
        }
        index = 0;
        edgeFraction = 0;
        float target = fraction * length;
        if (cursor_ > 0 && sums_[static_cast<size_t>(cursor_)] >= target) cursor_ = 0;  // went back: rescan
        // Edges of length zero are stepped over, which also keeps the division below from dividing
        // by zero.
        while (cursor_ < edges_ &&
               (lens_[static_cast<size_t>(cursor_)] == 0 ||
                sums_[static_cast<size_t>(cursor_)] + lens_[static_cast<size_t>(cursor_)] < target))
            ++cursor_;
        if (cursor_ >= edges_) return;
        index = cursor_;
        edgeFraction = (target - sums_[static_cast<size_t>(cursor_)]) / lens_[static_cast<size_t>(cursor_)];
    }

    float lengthToIndex(int index) const {
        int count = static_cast<int>(points_.size());
        if (count < 2 || index <= 0) return 0;
        return sums_[static_cast<size_t>(std::min(index, count - 1))];
    }

   private:
    // Held by reference: the run has to outlive the measure and must not change while it is in
    // use.
    const Points& points_;
    bool closed_;
    int edges_ = 0;
    int cursor_ = 0;
    std::vector<float> sums_, lens_;
};

}  // namespace

// The strips of one run: body tiles and caps, written into the terrain's builder.
class EdgeStrip {
   public:
    EdgeStrip(Tarn2DT_PathTerrain& t, ITarn2DTMaterial& m) : t_(t), m_(m), b_(t.builder()) {}

    // Half a texel of the edge texture in u (0 without a texture). Pieces are sampled that far inside their
    // rectangles, so filtered drawing never blends in the atlas's next picture where two pieces meet.
    float halfTexel() const {
        float onePixel = m_.PixelToUV({0, 0, 1, 0}).width;
        return onePixel > 0 && onePixel < 1 ? onePixel * 0.5f : 0;
    }

    // Builder indices of the last column written, which the next column's faces connect to. The
    // middle is used only with splitMiddle.
    struct Previous {
        int normal = 0, reverse = 0, middle = 0;
    };

    void AddBody(const Tarn2DT_SegmentDescription& desc, const Points& points,
                 const std::vector<float>& scales, const std::vector<CutOverrides>& cuts, float bodyWidth,
                 int columns, bool closed) {
        float length = Tarn2D_Path::GetLength(points, false);
        if (!(length > 0) || !std::isfinite(length)) return;  // AddSegment has logged it
        // Rounds to the nearest whole number of tiles, at least one, and stretches them to fit: a
        // length of 10 with a body width of 4 gives 2.5, so 3 tiles of 3.33 each. It stays a
        // double until the cap is checked, as a huge value would not fit an int.
        double tilesD = std::max(1.0, std::floor(static_cast<double>(length / bodyWidth) + 0.5));
        if (tilesD > kMaxTiles) {
            engine::log::warning("terrain " + t_.object().name() + ": an edge run needs " +
                                 std::to_string(tilesD) + " tiles; capped at " + std::to_string(kMaxTiles));
            tilesD = kMaxTiles;
        }
        int tiles = static_cast<int>(tilesD);
        Rect rect = PickBody(desc, cuts, points[0], 0, 0);
        // Taken from the first body and kept for the whole run, so the strip does not jump in
        // height where a later tile has a taller picture.
        float half = rect.height * 0.5f * t_.edgeSizeInUnits().y;
        float yOff = inverted() ? -desc.yOffset : desc.yOffset;
        RunMeasure measure(points, closed);
        int last = 0, counter = 0;
        Previous prev;
        for (int d = 0; d < tiles; ++d) {
            for (int j = 0; j < columns; ++j) {
                // Needs at least two columns, or this divides by zero; AddSegment sees to that.
                // The last column of a tile and the first of the next share a place but not a
                // picture, so both are written and column 0 is never connected backwards.
                float t = static_cast<float>(j) / static_cast<float>(columns - 1);
                int index = 0;
                float edgeFraction = 0;
                measure.locate(
                    static_cast<float>(d) / static_cast<float>(tiles) + t / static_cast<float>(tiles), length,
                    index, edgeFraction);
                if (index > last) {
                    // Path points passed since the last column get vertices of their own, so the
                    // strip bends at the point instead of cutting the corner.
                    for (int k = last + 1; k <= index; ++k) {
                        // How far into its tile the point lies: with a length of 8 and 2 tiles, a
                        // point at distance 3 gives 3 / 8 * 2 = 0.75, so it takes the picture at
                        // three quarters.
                        float a = measure.lengthToIndex(k) / length * static_cast<float>(tiles);
                        AddBodyVertex(desc, points, scales, closed, rect, half, yOff, j != 0,
                                      a - std::floor(a), k, 0, prev);
                    }
                    // Becomes 0 at the end of this tile. The counter thus numbers the tiles since
                    // the last path point, and the next tile reads entry 0 of that point's cut
                    // overrides.
                    counter = -1;
                }
                AddBodyVertex(desc, points, scales, closed, rect, half, yOff, j != 0, t, index, edgeFraction,
                              prev);
                last = index;
            }
            counter += 1;
            // The position matters only with randomByWorldCoordinates, where RandomBody seeds from
            // it.
            engine::Vec3 r = b_.GetVertex(prev.reverse);
            rect = PickBody(desc, cuts, {r.x, r.y}, last, counter);
        }
    }

    void AddBodyVertex(const Tarn2DT_SegmentDescription& desc, const Points& points,
                       const std::vector<float>& scales, bool closed, Rect rect, float half, float yOff,
                       bool connect, float across, int index, float edgeFraction, Previous& prev) {
        Vec2 pos, n;
        if (t_.smoothPath) {
            pos = Tarn2D_Path::HermiteGetPt(points, index, edgeFraction, closed);
            n = Tarn2D_Path::HermiteGetNormal(points, index, edgeFraction, closed);
        } else {
            pos = Tarn2D_Path::LinearGetPt(points, index, edgeFraction, closed);
            n = linearNormal(points, index, edgeFraction, closed);
        }
        int count = static_cast<int>(points.size());
        int next = closed ? (index + 1) % count : std::min(index + 1, count - 1);
        float s0 = static_cast<size_t>(index) < scales.size() ? scales[static_cast<size_t>(index)] : 1.f;
        float s1 = static_cast<size_t>(next) < scales.size() ? scales[static_cast<size_t>(next)] : 1.f;
        // The scale runs evenly between the edge's two points: from 1 to 2, a quarter of the way
        // along, it is 1.25. Points without a scale count as 1.
        float s = s0 + (s1 - s0) * edgeFraction;
        if (!t_.smoothPath) {
            n = n.normalized();
            s = s * leanScale(n, Tarn2D_Path::GetSegmentNormal(index, points, closed));
        }
        // The inset is used only where more than half of the rectangle's width is left after it;
        // narrower pictures are drawn in full.
        const float inset = rect.width > 4 * halfTexel() ? halfTexel() : 0;
        float u = rect.x + inset + (rect.width - 2 * inset) * across;
        float z = desc.zOffset;
        s *= half;
        float slant = t_.slantAmount;
        bool inv = inverted();
        // Both sides are measured from a centre line moved by yOff: with s 0.5 and yOff 0.1 they
        // lie at +0.6 and -0.4 along the normal. The slant moves them in opposite directions in z,
        // and an inverted fill swaps the v coordinates.
        int normal = b_.AddVertex(pos + n * (s + yOff), z - slant, {u, inv ? rect.yMax() : rect.y});
        int reverse = b_.AddVertex(pos - n * (s - yOff), z + slant, {u, inv ? rect.y : rect.yMax()});
        int middle = 0;
        if (t_.splitMiddle) middle = b_.AddVertex(pos + n * yOff, z, {u, (rect.y + rect.yMax()) * 0.5f});
        if (connect) {
            if (t_.splitMiddle) {
                b_.AddFace(reverse, prev.reverse, prev.middle, middle);
                b_.AddFace(middle, prev.middle, prev.normal, normal);
            } else {
                b_.AddFace(reverse, prev.reverse, prev.normal, normal);
            }
        }
        prev = {normal, reverse, middle};
    }

    Rect PickBody(const Tarn2DT_SegmentDescription& desc, const std::vector<CutOverrides>& cuts,
                  Vec2 position, int pointIndex, int counter) {
        // Drawn even when an override replaces it, so that setting one tile by hand does not
        // change the random picks of the tiles after it.
        Rect random = RandomBody(position, desc);
        if (pointIndex >= 0 && static_cast<size_t>(pointIndex) < cuts.size()) {
            const std::vector<int>& data = cuts[static_cast<size_t>(pointIndex)].data;
            if (counter >= 0 && static_cast<size_t>(counter) < data.size()) {
                // Entries count from 1: a 2 takes body[1]. 0 or a number past the list leaves the
                // random pick in place.
                int k = data[static_cast<size_t>(counter)];
                if (k >= 1 && static_cast<size_t>(k) <= desc.body.size())
                    return m_.ToUV(desc.body[static_cast<size_t>(k - 1)]);
            }
        }
        return random;
    }

    Rect RandomBody(Vec2 position, const Tarn2DT_SegmentDescription& desc) {
        engine::RandomState saved{};
        // Seeding from the position gives the same body at the same place whatever was drawn
        // before: (2.3, 1.9) sums to 4.2 and seeds with 4. The state is put back afterwards, so
        // the run's own sequence carries on.
        if (t_.randomByWorldCoordinates) {
            saved = engine::Random::state();
            engine::Random::seed(seedOf(static_cast<double>(position.x) + static_cast<double>(position.y)));
        }
        int i = engine::Random::range(0, static_cast<int>(desc.body.size()));
        Rect r = m_.ToUV(desc.body[static_cast<size_t>(i)]);
        if (t_.randomByWorldCoordinates) engine::Random::setState(saved);
        return r;
    }

    // A negative side means the start of the run, a positive one its end. The run needs at least
    // two points, as the cap's direction is taken from the neighbour of the end point.
    void AddCap(const Points& points, const Tarn2DT_SegmentDescription& desc, bool inner, int side,
                float scale, bool smooth) {
        int lastIndex = static_cast<int>(points.size()) - 1;
        int at = side < 0 ? 0 : lastIndex;
        Vec2 e = points[static_cast<size_t>(at)];
        Vec2 neighbour = points[static_cast<size_t>(side < 0 ? 1 : lastIndex - 1)];
        Vec2 capDir = (e - neighbour).normalized();
        Vec2 n = smooth ? Tarn2D_Path::HermiteGetNormal(points, at, 0, false)
                        : Tarn2D_Path::GetNormal(points, at, false);
        bool inv = inverted();
        Rect chosen;
        // An inner cap without width falls back to the plain one. With an inverted fill, left and
        // right change places and so does the meaning of inner.
        if (!inv) {
            if (side < 0)
                chosen = inner && desc.innerLeftCap.width > 0 ? desc.innerLeftCap : desc.leftCap;
            else
                chosen = inner && desc.innerRightCap.width > 0 ? desc.innerRightCap : desc.rightCap;
        } else {
            if (side < 0)
                chosen = !inner && desc.innerRightCap.width > 0 ? desc.innerRightCap : desc.rightCap;
            else
                chosen = !inner && desc.innerLeftCap.width > 0 ? desc.innerLeftCap : desc.leftCap;
        }
        Rect rect = m_.ToUV(chosen);
        float capLength = rect.width * t_.edgeSizeInUnits().x;
        float h = rect.height * 0.5f * t_.edgeSizeInUnits().y * scale;
        float yOff = inv ? -desc.yOffset : desc.yOffset;
        bool endCap = side > 0;
        // The cap touches the body at the left of its picture at the run's end and at the right at
        // its start; an inverted fill mirrors this.
        float uJoin = endCap ? rect.x : rect.xMax(), uFar = endCap ? rect.xMax() : rect.x;
        if (inv) std::swap(uJoin, uFar);
        if (rect.width > 4 * halfTexel()) {
            // u may run either way between the two edges, so the sign is chosen to move both of
            // them inward.
            const float inward = uJoin < uFar ? halfTexel() : -halfTexel();
            uJoin += inward;
            uFar -= inward;
        }
        float vNormal = inv ? rect.yMax() : rect.y, vReverse = inv ? rect.y : rect.yMax();
        float vMiddle = (rect.y + rect.yMax()) * 0.5f;
        float z = desc.zOffset, slant = t_.slantAmount;
        Vec2 far = e + capDir * capLength;
        int NF = b_.AddVertex(far + n * (yOff + h), z - slant, {uFar, vNormal});
        int NJ = b_.AddVertex(e + n * (yOff + h), z - slant, {uJoin, vNormal});
        int MF = 0, MJ = 0;
        if (t_.splitMiddle) {
            MF = b_.AddVertex(far + n * yOff, z, {uFar, vMiddle});
            MJ = b_.AddVertex(e + n * yOff, z, {uJoin, vMiddle});
        }
        int RJ = b_.AddVertex(e - n * (h - yOff), z + slant, {uJoin, vReverse});
        int RF = b_.AddVertex(far - n * (h - yOff), z + slant, {uFar, vReverse});
        // The far end lies on opposite sides for the two caps, so the start cap lists its corners
        // the other way round; that way both wind like the body faces.
        if (endCap) {
            if (t_.splitMiddle) {
                b_.AddFace(NJ, NF, MF, MJ);
                b_.AddFace(MJ, MF, RF, RJ);
            } else {
                b_.AddFace(NJ, NF, RF, RJ);
            }
        } else {
            if (t_.splitMiddle) {
                b_.AddFace(NF, NJ, MJ, MF);
                b_.AddFace(MF, MJ, RJ, RF);
            } else {
                b_.AddFace(NF, NJ, RJ, RF);
            }
        }
    }

   private:
    bool inverted() const { return t_.fill == FillKind::InvertedClosed; }

    // LinearGetNormal with the point normals of the run computed once.
    Vec2 linearNormal(const Points& points, int index, float t, bool closed) {
        int count = static_cast<int>(points.size());
        if (count < 2) return {0, 1};
        // Filled on first use and recognised by size alone, so an EdgeStrip must serve only one
        // run: a second run with as many points would get the first one's normals.
        if (normals_.size() != points.size()) {
            normals_.resize(points.size());
            for (int i = 0; i < count; ++i)
                normals_[static_cast<size_t>(i)] = Tarn2D_Path::GetNormal(points, i, closed);
        }
        index = std::clamp(index, 0, count - 1);
        int next = closed ? (index + 1) % count : std::min(count - 1, index + 1);
        // The blend is not of unit length; AddBodyVertex normalizes it.
        return engine::lerp(normals_[static_cast<size_t>(index)], normals_[static_cast<size_t>(next)], t);
    }

    std::vector<Vec2> normals_;  // of the run being built

    Tarn2DT_PathTerrain& t_;
    ITarn2DTMaterial& m_;
    Tarn2DT_MeshBuilder& b_;
};

void Tarn2DT_PathTerrain::AddEdges() {
    ITarn2DTMaterial* material = GetMaterial();
    Tarn2D_Path* path = GetPath();
    if (!material || !path || path->Count() < 2) return;
    Points points = path->pathVerts;
    std::vector<EdgeDirection> dirs;
    std::vector<std::vector<int>> segments = GetSegments(points, dirs);
    int n = static_cast<int>(segments.size());
    std::vector<float> key(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        key[static_cast<size_t>(i)] = material
                                          ->GetDescriptor(directionOf(segments[static_cast<size_t>(i)],
                                                                      dirs[static_cast<size_t>(i)], points))
                                          .zOffset;
    // Indices are sorted, not the runs, because the loop below finds a run's neighbours by their
    // place in the list.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Deepest first; equal depths keep their list order, so every build draws the same way.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return key[static_cast<size_t>(a)] > key[static_cast<size_t>(b)]; });

    auto p = [&](int i) { return points[static_cast<size_t>(i)]; };
    // Signed angle from one direction to the next. Below 0 counts as inner, so a straight join,
    // with angle 0, does not.
    auto turn = [](Vec2 a, Vec2 b) { return std::atan2(engine::cross(a, b), engine::dot(a, b)); };
    for (int s : order) {
        const std::vector<int>& S = segments[static_cast<size_t>(s)];
        if (S.size() < 2) continue;
        const std::vector<int>& P = segments[static_cast<size_t>((s + n - 1) % n)];
        const std::vector<int>& N = segments[static_cast<size_t>((s + 1) % n)];
        bool startInner = false, endInner = false;
        if (P.size() >= 2) startInner = turn(p(S[0]) - p(P[P.size() - 2]), p(S[1]) - p(S[0])) < 0;
        if (N.size() >= 2) endInner = turn(p(S.back()) - p(S[S.size() - 2]), p(N[1]) - p(S.back())) < 0;
        Points pts;
        std::vector<float> scales;
        std::vector<CutOverrides> cuts;
        // Missing scales become 1 and missing overrides an empty entry, so the three lists keep
        // the same length and one index fits them all.
        for (int i : S) {
            auto u = static_cast<size_t>(i);
            pts.push_back(points[u]);
            scales.push_back(u < vertScales.size() ? vertScales[u] : 1.f);
            cuts.push_back(u < cutOverrides.size() ? cutOverrides[u] : CutOverrides{});
        }
        // Passed as closed only when a single run covers the whole closed path; otherwise each run
        // is open and gets caps.
        AddSegment(std::move(pts), startInner, endInner, scales, cuts, n == 1 && path->closed, smoothPath,
                   dirs[static_cast<size_t>(s)]);
    }
}

void Tarn2DT_PathTerrain::AddSegment(Points points, bool startInner, bool endInner,
                                     const std::vector<float>& scales, const std::vector<CutOverrides>& cuts,
                                     bool closed, bool smooth, EdgeDirection direction) {
    ITarn2DTMaterial* material = GetMaterial();
    if (!material || points.size() < 2) return;
    if (direction == EdgeDirection::None)
        direction = Tarn2D_Path::GetDirection(points, 0, fill == FillKind::InvertedClosed, false);
    const Tarn2DT_SegmentDescription& desc = material->GetDescriptor(direction);
    if (!desc.hasUsableBody()) {
        engine::log::warning("terrain " + object().name() + ": the description for direction " +
                             std::to_string(static_cast<int>(direction)) +
                             " has no body rectangle of width > 0; that edge run was skipped");
        return;
    }
    // The first body's width sets the tile size for the whole run; other bodies are stretched to
    // it.
    float bodyWidth = material->ToUV(desc.body[0]).width * edgeSize_.x;
    if (!(bodyWidth > 0) || !std::isfinite(bodyWidth)) {
        engine::log::warning("terrain " + object().name() + ": body width " + std::to_string(bodyWidth) +
                             " is not positive; that edge run was skipped");
        return;
    }
    // From here on, each way out has to put this state back. Seeding from the first point repeats
    // the same picks in every build: (2, 3) gives 30000 + 200000 = 230000. It is read before the
    // ends are moved, so capOffset has no influence on the seed.
    engine::RandomState saved = engine::Random::state();
    engine::Random::seed(
        seedOf(static_cast<double>(points[0].y) * 10000 + static_cast<double>(points[0].x) * 100000));
    size_t last = points.size() - 1;
    // A positive capOffset lengthens the run at both ends: (0,0) to (10,0) with 0.5 becomes -0.5
    // to 10.5. The caps are placed on the moved points.
    points[0] -= (points[1] - points[0]).normalized() * desc.capOffset;
    points[last] -= (points[last - 1] - points[last]).normalized() * desc.capOffset;
    float length = Tarn2D_Path::GetLength(points, false);
    if (!(length > 0) || !std::isfinite(length)) {
        engine::log::warning("terrain " + object().name() + ": an edge run of length " +
                             std::to_string(length) + " was skipped");
        engine::Random::setState(saved);
        return;
    }
    EdgeStrip strip(*this, *material);
    // splitCount 0 gives two columns, one quad per tile, and each split adds a column; negative
    // values are held at two.
    strip.AddBody(desc, points, scales, cuts, bodyWidth, std::max(2, splitCount + 2), closed);
    if (!closed) {
        strip.AddCap(points, desc, startInner, -1, scales.empty() ? 1.f : scales.front(), smooth);
        strip.AddCap(points, desc, endInner, +1, scales.empty() ? 1.f : scales.back(), smooth);
    }
    engine::Random::setState(saved);
}

}  // namespace game
