#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace engine {

// An open line, solid from both sides: two points make one two-sided edge; more make two one-sided chains
// running opposite ways, with ghost ends, so wheels roll smoothly on either face.
class EdgeCollider : public ComponentT<EdgeCollider, Collider> {
   public:
    static void declareFields(Fields<EdgeCollider>& f);
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    void geometry(ColliderGeometry& out) const override;

   private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
