/*
 * Builds a Box2D distance joint whose stiffness of 0 makes its length limits hard. Changes are
 * stored in the fields and pushed to the live joint by applyInPlace, or picked up by create when
 * there is none.
 */
#include "platform/physics/distance_joint.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

void DistanceJoint::declareFields(Fields<DistanceJoint>& f) {
    declareJointFields(f);
    f("distance", &DistanceJoint::distance_);
    f("autoDistance", &DistanceJoint::autoDistance_);
    f("maxOnly", &DistanceJoint::maxOnly_);
}

void DistanceJoint::setDistance(float d) {
    if (acceptDistance(d, distance_, autoDistance_, "DistanceJoint")) applyInPlace();
}

void DistanceJoint::setMaxOnly(bool on) {
    maxOnly_ = on;
    applyInPlace();
}

b2Joint* DistanceJoint::create(const Build& b) {
    b2DistanceJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = phys::toB2(b.anchor);
    d.localAnchorB = phys::toB2(b.connectedAnchor);
    // Measured between the world anchors at every creation, overwriting the stored distance.
    if (autoDistance_)
        distance_ = b2Distance(b.own->GetWorldPoint(d.localAnchorA), b.other->GetWorldPoint(d.localAnchorB));
    distance_ = usableDistance(distance_);
    d.length = distance_;
    // Equal limits make a rod; a minimum of 0 lets the bodies come closer, like a rope.
    d.minLength = maxOnly_ ? 0.f : distance_;
    d.maxLength = distance_;
    d.stiffness = 0;  // rigid
    d.damping = 0;
    d.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&d);
}

void DistanceJoint::applyInPlace() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    if (!j) return;
    j->SetLength(distance_);
    j->SetMaxLength(distance_);
    j->SetMinLength(maxOnly_ ? 0.f : distance_);
    // Sleeping bodies are not solved, so the new length would not show until something woke them.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
