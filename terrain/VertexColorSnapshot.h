#pragma once

#include <span>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/mat4.h"
#include "platform/base/vec.h"
#include "platform/render/mesh.h"

namespace game {

// A position and its colour.
struct ColorPoint {
    engine::Vec3 position;
    engine::Color color;
};

// The axes the tree splits on, from the flags x (0), y (1), z (2); depth d uses entry d modulo the count.
struct KdAxes {
    std::vector<int> axes;

    KdAxes(bool useX, bool useY, bool useZ);
    int axisAt(int depth) const { return axes[static_cast<size_t>(depth) % axes.size()]; }
    // |a - b| along the axis; 0 for an axis outside 0-2.
    static float distance(int axis, const engine::Vec3& a, const engine::Vec3& b);
};

// One point of the tree with up to two children (indices into the node list, -1 when missing).
struct KdNode {
    ColorPoint point;
    int lower = -1;
    int higher = -1;
    int axis = 0;
    bool isLeaf() const { return lower < 0 && higher < 0; }
};

// The colours a mesh had, in a nearest-neighbour tree over 3D points: after a rebuild each new vertex takes
// the colour of the nearest old one.
class VertexColorSnapshot {
   public:
    // A mesh without colours counts as white; without a mesh the snapshot holds one white point at the
    // origin.
    explicit VertexColorSnapshot(const engine::Mesh* mesh, const engine::Mat4* transform = nullptr,
                                 bool useX = true, bool useY = true, bool useZ = true);
    // Counts that differ log "Arguments must be the same length!"; the pairs that exist are used.
    VertexColorSnapshot(std::span<const engine::Vec3> positions, std::span<const engine::Color> colors,
                        const engine::Mat4* transform = nullptr, bool useX = true, bool useY = true,
                        bool useZ = true);

    ColorPoint GetNearest(const engine::Vec3& q) const;
    std::vector<engine::Color> GetColors(std::span<const engine::Vec3> positions,
                                         const engine::Mat4* transform = nullptr) const;
    // A colour list of another length logs "Arguments must be the same length!" and is resized to match.
    void GetColors(std::span<const engine::Vec3> positions, std::vector<engine::Color>& colors,
                   const engine::Mat4* transform = nullptr) const;
    void ApplyToMesh(engine::Mesh& mesh, const engine::Mat4* transform = nullptr) const;
    // Debug lines: a red, green or blue line through each node along its axis, and one to each child in the
    // child's colour.
    void DrawTree(float halfLength = 0.1f) const;

    const KdAxes& axes() const { return axes_; }
    const std::vector<KdNode>& nodes() const { return nodes_; }
    int root() const { return root_; }

   private:
    void build(std::vector<ColorPoint> points);
    void search(int node, const engine::Vec3& q, int& best, float& bestDist) const;

    KdAxes axes_;
    std::vector<KdNode> nodes_;
    int root_ = -1;
};

}  // namespace game
