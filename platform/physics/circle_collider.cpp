/*
 * Supplies a circle to the collider base: a new radius only marks the shape dirty, and geometry()
 * hands over the radius unscaled.
 */
#include "platform/physics/circle_collider.h"

namespace engine {

void CircleCollider::declareFields(Fields<CircleCollider>& f) {
    declareColliderFields(f);
    f("radius", &CircleCollider::radius_);
}

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::geometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Circle;
    out.center = offset();
    out.radius = radius_;
}

}  // namespace engine
