/*
 * Supplies a box to the collider base: setSize() marks the shape dirty, and geometry() hands over
 * the size and offset.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::declareFields(Fields<BoxCollider>& f) {
    declareColliderFields(f);
    f("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::geometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Box;
    out.center = offset();
    out.size = size_;
}

}  // namespace engine
