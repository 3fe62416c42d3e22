/*
 * Welds two bodies through a Box2D weld joint in the pose they have at creation.
 */
#include "platform/physics/fixed_joint.h"

#include "platform/physics/physics_world.h"

namespace engine {

void FixedJoint::declareFields(Fields<FixedJoint>& f) { declareJointFields(f); }

b2Joint* FixedJoint::create(const Build& b) {
    b2WeldJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = phys::toB2(b.anchor);
    d.localAnchorB = phys::toB2(b.connectedAnchor);
    // Taking the current angle difference as the rest angle keeps the joint from twisting the
    // bodies when it is made.
    d.referenceAngle = b.other->GetAngle() - b.own->GetAngle();
    d.stiffness = 0;  // rigid
    d.damping = 0;
    d.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&d);
}

}  // namespace engine
