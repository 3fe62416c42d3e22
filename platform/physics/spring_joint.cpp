/*
 * Runs a Box2D distance joint as a damped spring between two bodies. The settings live in the
 * component: create() builds the joint from them, and the setters push changes to a live joint
 * through applyInPlace(). Without a joint that call does nothing, and the stored values wait for
 * create().
 */
#include "platform/physics/spring_joint.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

void SpringJoint::declareFields(Fields<SpringJoint>& f) {
    declareJointFields(f);
    f("distance", &SpringJoint::distance_);
    f("autoDistance", &SpringJoint::autoDistance_);
    f("frequency", &SpringJoint::frequency_);
    f("dampingRatio", &SpringJoint::dampingRatio_);
}

void SpringJoint::setDistance(float d) {
    if (acceptDistance(d, distance_, autoDistance_, "SpringJoint")) applyInPlace();
}

void SpringJoint::setFrequency(float hz) {
    // Stored as given; checkedFrequency() is applied at each use instead.
    frequency_ = hz;
    applyInPlace();
}

void SpringJoint::setDampingRatio(float r) {
    // Negative, NaN or infinite ratios become 0, which means no damping.
    dampingRatio_ = std::isfinite(r) && r >= 0 ? r : 0.f;
    applyInPlace();
}

namespace {
// The spring's upper limit: finite, because Box2D turns b2_maxFloat into an infinite bias, which gives NaN
// velocities for a spring held by a kinematic body.
constexpr float kUnlimitedLength = 1e6f;
}  // namespace

b2Joint* SpringJoint::create(const Build& b) {
    b2DistanceJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = phys::toB2(b.anchor);
    d.localAnchorB = phys::toB2(b.connectedAnchor);
    // The length is measured between the anchors where the bodies stand at creation, and
    // overwrites the stored distance.
    if (autoDistance_)
        distance_ = b2Distance(b.own->GetWorldPoint(d.localAnchorA), b.other->GetWorldPoint(d.localAnchorB));
    distance_ = usableDistance(distance_);
    d.length = distance_;
    // The limits are kept wide apart so that the spring alone sets the length.
    d.minLength = 0;
    d.maxLength = kUnlimitedLength;
    b2LinearStiffness(d.stiffness, d.damping, checkedFrequency(frequency_), dampingRatio_, b.own, b.other);
    d.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&d);
}

void SpringJoint::applyInPlace() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    if (!j) return;
    float stiffness, damping;
    // Stiffness and damping depend on the masses of both bodies, so they are worked out afresh on
    // each call.
    b2LinearStiffness(stiffness, damping, checkedFrequency(frequency_), dampingRatio_, j->GetBodyA(),
                      j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->SetLength(distance_);
    // A sleeping body would not react to the new values until something else woke it.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
