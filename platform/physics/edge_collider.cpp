/*
 * Supplies an open line of points as collider geometry and reports a shape change whenever the
 * points are replaced.
 */
#include "platform/physics/edge_collider.h"

namespace engine {

void EdgeCollider::declareFields(Fields<EdgeCollider>& f) {
    declareColliderFields(f);
    f("points", &EdgeCollider::points_);
}

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider::geometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Edge;
    out.paths = {points_};
    // The offset goes into the copy, so points_ stays unshifted.
    for (Vec2& p : out.paths[0]) p += offset();
}

}  // namespace engine
