/*
 * Creates and destroys the Box2D joint behind each Joint2D as the component and its two bodies
 * come and go. refreshJoint decides from the current state whether the joint should exist and
 * makes it so, which lets the other methods set a flag and call it. It leaves an existing joint
 * alone, so a change that needs a new one goes through recreateJoint.
 */
#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

// Joints: enabling, destroying, and recreating or updating them when their bodies or anchors change.

namespace engine::phys {

void PhysicsWorld::jointEnabled(Joint2D& j) {
    if (!j.registered_) {
        joints_.insert(j.instanceId(), &j);
        j.registered_ = true;
    }
    j.live_ = true;
    refreshJoint(j);
}

void PhysicsWorld::jointDisabled(Joint2D& j) {
    j.live_ = false;
    refreshJoint(j);
}

void PhysicsWorld::jointDestroyed(Joint2D& j) {
    // Cleared ahead of defer, so a refresh that runs before the deferred part cannot create the
    // joint again.
    j.live_ = false;
    Ref<Joint2D> ref(&j);
    if (defer([this, ref] {
            if (ref) jointDestroyed(*ref);
        }))
        return;
    destroyJoint(j);
    joints_.erase(j.instanceId());
    lastWarning_.erase(&j);
    j.registered_ = false;
}

void PhysicsWorld::destroyJoint(Joint2D& j) {
    if (!j.joint_) return;
    world_.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
}

void PhysicsWorld::refreshJoint(Joint2D& j) {
    Ref<Joint2D> ref(&j);
    if (defer([this, ref] {
            if (ref) refreshJoint(*ref);
        }))
        return;
    Body2D* own = j.body();
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    bool want = j.live_ && own && bodyLive(*own);
    if (want) {
        a = own->body_;
        // The id is tested, not get(), because a null get() could also mean a connected body that
        // has since been destroyed.
        if (j.connected_.id == HandleTable::Id{}) {
            b = ground_;
        } else {
            Body2D* other = j.connected_.get();
            if (!other || other->dying_) {
                want = false;  // the connected body is gone: no reattaching to the world
            } else if (other == own) {
                // Logged once; recreateJoint resets the flag, so a new attempt can report again.
                if (!j.selfLogged_)
                    log::error(j.typeName() + " on '" + j.object().name() +
                               "': connected to its own body; refused");
                j.selfLogged_ = true;
                want = false;
            } else if (!bodyLive(*other)) {
                want = false;
            } else {
                b = other->body_;
            }
        }
    }
    if (!want) {
        destroyJoint(j);
        return;
    }
    if (j.joint_) return;
    // The joint starts unstretched in the bodies' present pose. Unrotated bodies at (1, 0) and (4,
    // 0) with anchor (1, 0) share the world point (2, 0), so the connected anchor becomes (-2, 0).
    if (j.autoConnectedAnchor_)
        j.connectedAnchor_ = fromB2(b->GetLocalPoint(a->GetWorldPoint(toB2(j.anchor_))));
    Joint2D::Build build{&world_, a, b, j.anchor_, j.connectedAnchor_, j.collideConnected_};
    j.joint_ = j.create(build);
    // If create returned null, joint_ stays empty and the next refresh tries again.
    if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

void PhysicsWorld::recreateJoint(Joint2D& j) {
    Ref<Joint2D> ref(&j);
    if (defer([this, ref] {
            if (ref) recreateJoint(*ref);
        }))
        return;
    destroyJoint(j);
    j.selfLogged_ = false;
    refreshJoint(j);
}

void PhysicsWorld::updateJointInPlace(Joint2D& j) {
    if (j.joint_) j.applyInPlace();
}

void PhysicsWorld::refreshJointsOf(const Body2D* b) {
    // Collected first, so the walk over joints_ is finished before joints are created or
    // destroyed.
    std::vector<Joint2D*> affected;
    for (auto& [id, j] : joints_)
        if (j->body() == b || j->connected_.get() == b) affected.push_back(j);
    for (Joint2D* j : affected) refreshJoint(*j);
}

}  // namespace engine::phys
