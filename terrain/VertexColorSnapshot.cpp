/*
 * Keeps coloured points in a balanced k-d tree and answers which one lies nearest to a position.
 * Both constructors gather the points, moved by the matrix if there is one, and pass them to
 * build, which fills a flat node list linked by indices. Colour lookups run one search from the
 * root per position, and nothing changes the tree after construction. Stored points and queries
 * must be in the same space, so the matrix given to a lookup has to match the one used for the
 * snapshot.
 */
#include "terrain/VertexColorSnapshot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/debug_draw.h"

namespace game {

using engine::Color;
using engine::Vec3;

namespace {

constexpr const char* kLengthError = "Arguments must be the same length!";

float coord(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Color axisColor(int axis) { return axis == 0 ? Color(1, 0, 0) : axis == 1 ? Color(0, 1, 0) : Color(0, 0, 1); }

Vec3 place(const Vec3& p, const engine::Mat4* transform) {
    return transform ? transform->multiplyPoint(p) : p;
}

}  // namespace

// The list must not end up empty, because axisAt takes the depth modulo its size; with no flag set
// all three axes are used. With x and z set it holds {0, 2}, and depths 0, 1, 2 split on x, z, x.
KdAxes::KdAxes(bool useX, bool useY, bool useZ) {
    if (useX) axes.push_back(0);
    if (useY) axes.push_back(1);
    if (useZ) axes.push_back(2);
    if (axes.empty()) {
        engine::log::warning("vertex colour snapshot: no axis given; splitting on x, y and z");
        axes = {0, 1, 2};
    }
}

float KdAxes::distance(int axis, const Vec3& a, const Vec3& b) {
    if (axis < 0 || axis > 2) return 0;
    return std::fabs(coord(a, axis) - coord(b, axis));
}

VertexColorSnapshot::VertexColorSnapshot(const engine::Mesh* mesh, const engine::Mat4* transform, bool useX,
                                         bool useY, bool useZ)
    : axes_(useX, useY, useZ) {
    std::vector<ColorPoint> points;
    if (!mesh) {
        points.push_back({{0, 0, 0}, Color::white()});
    } else {
        const auto& pos = mesh->vertices();
        const auto& col = mesh->colors();
        if (!col.empty() && col.size() != pos.size()) engine::log::error(kLengthError);
        // With 4 positions and 3 colours the error is logged and n is 3, so the fourth position is
        // dropped. An empty colour list is no error: all positions are kept and become white.
        size_t n = col.empty() ? pos.size() : std::min(pos.size(), col.size());
        points.reserve(n);
        for (size_t i = 0; i < n; ++i)
            points.push_back({place(pos[i], transform), col.empty() ? Color::white() : col[i]});
    }
    build(std::move(points));
}

VertexColorSnapshot::VertexColorSnapshot(std::span<const Vec3> positions, std::span<const Color> colors,
                                         const engine::Mat4* transform, bool useX, bool useY, bool useZ)
    : axes_(useX, useY, useZ) {
    if (positions.size() != colors.size()) engine::log::error(kLengthError);
    size_t n = std::min(positions.size(), colors.size());
    std::vector<ColorPoint> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) points.push_back({place(positions[i], transform), colors[i]});
    build(std::move(points));
}

// Works through an explicit job stack instead of recursion. The median of a range becomes a node
// and the two halves become its subtrees: for 5 points the node is number 2, with [0, 2) below and
// [3, 5) above. Halving keeps the tree about log2(n) levels deep, which also bounds the recursion
// in search.
void VertexColorSnapshot::build(std::vector<ColorPoint> points) {
    nodes_.clear();
    nodes_.reserve(points.size());
    root_ = -1;
    // Leaves root_ at -1, which GetNearest takes as the sign of an empty tree.
    if (points.empty()) return;
    // Each entry: a range of points, its depth, and the parent slot that receives the node's index.
    struct Job {
        size_t lo, hi;
        int depth;
        int* slot;
    };
    std::vector<Job> jobs{{0, points.size(), 0, &root_}};
    while (!jobs.empty()) {
        Job j = jobs.back();
        jobs.pop_back();
        int axis = axes_.axisAt(j.depth);
        size_t mid = j.lo + (j.hi - j.lo) / 2;
        // Partitions the range without sorting it: nothing before mid has a greater coordinate and
        // nothing after it a smaller one. Points equal to the median may land on either side, so
        // search must not rule out a side on equality.
        std::nth_element(points.begin() + static_cast<std::ptrdiff_t>(j.lo),
                         points.begin() + static_cast<std::ptrdiff_t>(mid),
                         points.begin() + static_cast<std::ptrdiff_t>(j.hi),
                         [axis](const ColorPoint& a, const ColorPoint& b) {
                             return coord(a.position, axis) < coord(b.position, axis);
                         });
        int index = static_cast<int>(nodes_.size());
        nodes_.push_back({points[mid], -1, -1, axis});
        *j.slot = index;  // nodes_ never reallocates: reserved above
        // An empty half gets no job, so that child stays -1. Two points give mid 1: one lower
        // child and no higher one.
        if (mid > j.lo) jobs.push_back({j.lo, mid, j.depth + 1, &nodes_[static_cast<size_t>(index)].lower});
        if (mid + 1 < j.hi)
            jobs.push_back({mid + 1, j.hi, j.depth + 1, &nodes_[static_cast<size_t>(index)].higher});
    }
}

// Visits the query's side of the split first, then the node itself, then the far side if it can
// still hold something as near. best is -1 until a first candidate is taken, and bestDist is a
// squared distance. The split axes only shape the tree; distances use the whole position.
void VertexColorSnapshot::search(int index, const Vec3& q, int& best, float& bestDist) const {
    const KdNode& node = nodes_[static_cast<size_t>(index)];
    float own = (node.point.position - q).sqrLength();
    if (node.isLeaf()) {
        // The first candidate is taken whatever its distance, so best ends as a valid index. After
        // that the strict comparison lets the point visited first win a tie.
        if (best < 0 || own < bestDist) {
            best = index;
            bestDist = own;
        }
        return;
    }
    bool lowerFirst = coord(q, node.axis) <= coord(node.point.position, node.axis);
    int first = lowerFirst ? node.lower : node.higher;
    int other = lowerFirst ? node.higher : node.lower;
    // With no child on the query's side, the other child takes its place and is searched without
    // the distance test.
    if (first < 0) {
        first = other;
        other = -1;
    }
    if (first >= 0) search(first, q, best, bestDist);
    // The node's own point is always a candidate, also when only one child exists.
    if (best < 0 || own < bestDist) {
        best = index;
        bestDist = own;
    }
    if (other >= 0) {
        float axisDist = KdAxes::distance(node.axis, q, node.point.position);
        // Every point beyond the split is at least axisDist away. With a best squared distance of
        // 4 and a split 3 away, 9 > 4 and the far side is skipped.
        if (axisDist * axisDist <= bestDist) search(other, q, best, bestDist);
    }
}

ColorPoint VertexColorSnapshot::GetNearest(const Vec3& q) const {
    if (root_ < 0) return {{0, 0, 0}, Color::white()};
    int best = -1;
    float bestDist = FLT_MAX;
    search(root_, q, best, bestDist);
    return nodes_[static_cast<size_t>(best)].point;
}

std::vector<Color> VertexColorSnapshot::GetColors(std::span<const Vec3> positions,
                                                  const engine::Mat4* transform) const {
    std::vector<Color> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(GetNearest(place(p, transform)).color);
    return out;
}

void VertexColorSnapshot::GetColors(std::span<const Vec3> positions, std::vector<Color>& colors,
                                    const engine::Mat4* transform) const {
    if (colors.size() != positions.size()) {
        engine::log::error(kLengthError);
        colors.resize(positions.size());
    }
    for (size_t i = 0; i < positions.size(); ++i)
        colors[i] = GetNearest(place(positions[i], transform)).color;
}

// The matrix moves the positions for the lookup alone; the mesh keeps its vertices and receives
// new colours.
void VertexColorSnapshot::ApplyToMesh(engine::Mesh& mesh, const engine::Mat4* transform) const {
    mesh.setColors(GetColors(mesh.vertices(), transform));
}

void VertexColorSnapshot::DrawTree(float halfLength) const {
    for (const KdNode& n : nodes_) {
        Vec3 along{n.axis == 0 ? halfLength : 0, n.axis == 1 ? halfLength : 0, n.axis == 2 ? halfLength : 0};
        engine::debug::line(n.point.position - along, n.point.position + along, axisColor(n.axis));
        for (int child : {n.lower, n.higher})
            if (child >= 0) {
                const KdNode& c = nodes_[static_cast<size_t>(child)];
                engine::debug::line(n.point.position, c.point.position, axisColor(c.axis));
            }
    }
}

}  // namespace game
