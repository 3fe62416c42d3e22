#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace engine {

// A region given by closed paths under the even-odd rule (a path inside another is a hole). On a static
// body a solid one becomes one-sided chain loops; as a trigger or on a moving body it is split into convex
// pieces. Paths are cleaned first (duplicates, collinear points, too-short loops).
class PolygonCollider : public ComponentT<PolygonCollider, Collider> {
   public:
    static void declareFields(Fields<PolygonCollider>& f);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void setPathCount(int count);
    // An index out of range gives an empty path (and a log line for setPath).
    std::vector<Vec2> getPath(int index) const;
    void setPath(int index, std::vector<Vec2> points);
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void setPaths(std::vector<std::vector<Vec2>> paths);
    void geometry(ColliderGeometry& out) const override;

   private:
    std::vector<std::vector<Vec2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
