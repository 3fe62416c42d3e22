/*
 * Runs one fixed step and keeps transforms and Box2D bodies in agreement. sync carries outside
 * transform changes into bodies and colliders, prepareMoves turns move targets into velocities or
 * poses, and after the world step and the deferred calls writeBack stores the results in the
 * transforms. recordStamps then marks those writes as known, so the next sync does not mistake
 * them for outside changes.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

// The fixed step: sync from transforms, move targets, the world step, deferred changes, write-back.

namespace engine::phys {

namespace {

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) ++d;
    return d;
}

}  // namespace

void PhysicsWorld::sync() {
    if (inStep_ || hold_ > 0) return;
    EndScope scope(*this);
    ++hold_;
    // One global comparison spares the check of each object's stamp when no transform has changed;
    // layers are compared every time.
    uint64_t global = Transform::globalChangeStamp();
    bool moved = global != lastGlobalStamp_;
    if (moved) {
        for (auto& [id, b] : bodies_) {
            if (!b->body_) continue;
            uint64_t s = b->transform().changeStamp();
            if (s == b->syncedStamp_) continue;
            b->syncedStamp_ = s;
            // A changed transform may have a new parent and thus a new depth, so the write order
            // is worked out again.
            orderDirty_ = true;
            if (bodyLive(*b)) poseFromTransform(*b);
        }
    }
    for (auto& [id, c] : colliders_) {
        int layer = c->object().layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            refilter(*c, true);
        }
        if (!moved) continue;
        uint64_t s = c->object().transform().changeStamp();
        if (s == c->syncedStamp_) continue;
        c->syncedStamp_ = s;
        checkPlacement(*c);
    }
    lastGlobalStamp_ = Transform::globalChangeStamp();
    --hold_;
    // Has to follow the lowering of hold_, since flushDirty does nothing while it is above zero.
    flushDirty();
}

void PhysicsWorld::prepareMoves() {
    for (auto& [id, b] : bodies_) {
        if (!b->hasMoveTarget_ && !b->hasRotateTarget_) continue;
        // Skipped before the targets are cleared, so a body that is not live keeps them for a
        // later step.
        if (!bodyLive(*b)) continue;
        b2Body* body = b->body_;
        Vec2 pos = fromB2(body->GetPosition());
        float deg = body->GetAngle() * math::kRad2Deg;
        Vec2 target = b->hasMoveTarget_ ? b->moveTarget_ : pos;
        // Turns the short way: from 170 degrees to -170 the target becomes 190, a turn of 20 and
        // not 340.
        float targetDeg = b->hasRotateTarget_ ? deg + math::angleDiff(deg, b->rotateTarget_) : deg;
        // A kinematic body gets the velocity that covers the distance in exactly one step, so it
        // pushes what it meets instead of jumping; finishMoves gives its own velocity back. With a
        // step of 0.02 s, a move of 0.1 needs a speed of 5. Other kinds are placed directly.
        if (b->kind_ == BodyKind::Kinematic) {
            b->savedVelocity_ = fromB2(body->GetLinearVelocity());
            b->savedOmega_ = body->GetAngularVelocity();
            b->restoreVelocity_ = true;
            if (b->hasMoveTarget_) body->SetLinearVelocity(toB2((target - pos) / kStepSeconds));
            if (b->hasRotateTarget_)
                body->SetAngularVelocity((targetDeg - deg) * math::kDeg2Rad / kStepSeconds);
            body->SetAwake(true);
        } else {
            body->SetTransform(toB2(target), targetDeg * math::kDeg2Rad);
            body->SetAwake(true);
        }
        b->hasMoveTarget_ = b->hasRotateTarget_ = false;
    }
}

void PhysicsWorld::finishMoves() {
    for (auto& [id, b] : bodies_) {
        if (!b->restoreVelocity_) continue;
        // The flag is cleared even when the b2Body is gone, so a stale velocity is not restored to
        // a later one.
        b->restoreVelocity_ = false;
        if (!b->body_) continue;
        b->body_->SetLinearVelocity(toB2(b->savedVelocity_));
        b->body_->SetAngularVelocity(b->savedOmega_);
    }
}

void PhysicsWorld::step() {
    sync();
    prepareMoves();
    // A body may move during the step and fall asleep at its end; this lets writeBack store that
    // last pose.
    for (auto& [id, b] : bodies_) b->awakeBeforeStep_ = b->body_ && b->body_->IsAwake();
    ++stepIndex_;
    // While this is set, sync and flushDirty return at once, so a call from inside the world step
    // cannot start them.
    inStep_ = true;
    world_.Step(kStepSeconds, settings_.velocityIterations, settings_.positionIterations);
    inStep_ = false;
    // Comes before the deferred calls, because one of them, such as freezeChanged, may set a spin
    // that the restored velocity would overwrite.
    finishMoves();
    runDeferred();
    writeBack();
    // Comes before dispatchStep, so transforms changed there still count as new for the next sync.
    recordStamps();
    dispatchStep();
}

void PhysicsWorld::writeBack() {
    if (orderDirty_) {
        writeOrder_.clear();
        for (auto& [id, b] : bodies_) {
            b->depth_ = depthOf(b->object());
            writeOrder_.push_back(b);
        }
        // Parents must be written before children, whose local poses are computed from the
        // parent's new matrix. Bodies of equal depth keep their order from bodies_.
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](Body2D* x, Body2D* y) { return x->depth_ < y->depth_; });
        orderDirty_ = false;
    }
    // Parents go first and only their own matrices are read, so a body below one written here finds its
    // subtree still marked: it is not walked again.
    const uint64_t since = Transform::globalChangeStamp();
    for (Body2D* b : writeOrder_) {
        b2Body* body = b->body_;
        if (!body || !body->IsEnabled() || b->kind_ == BodyKind::Static) continue;
        if (!body->IsAwake() && !b->awakeBeforeStep_) continue;
        Transform& t = b->transform();
        Transform* parent = t.parent();
        // The world z and rotation from the parent's (the body's own matrix is about to be replaced): a
        // root's world pose is its local one.
        const float z =
            parent ? parent->localToWorld().multiplyPoint(t.localPosition()).z : t.localPosition().z;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        Quat cur = parent ? (parent->rotation() * t.localRotation()).normalized() : t.localRotation();
        Quat rot;
        // No tilt about x or y, so the rotation is built from the angle alone: a quarter turn
        // gives about (0, 0, 0.707, 0.707). Otherwise the tilt is kept and only the z angle is
        // replaced.
        if (std::fabs(cur.x) < 1e-7f && std::fabs(cur.y) < 1e-7f) {
            rot = Quat(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f));  // the usual case: about z only
        } else {
            Vec3 e = t.worldEuler();
            rot = Quat::fromEuler(e.x, e.y, angle * math::kRad2Deg);
        }
        Vec3 wp{p.x, p.y, z};
        if (parent)
            t.setLocalPoseInMarkedTree(parent->worldToLocal().multiplyPoint(wp),
                                       parent->rotation().inverse() * rot, t.localScale(), since);
        else
            t.setLocalPose(wp, rot, t.localScale());
    }
}

void PhysicsWorld::recordStamps() {
    // Nothing has changed since the last record, as when all bodies sleep, so both walks can be
    // skipped.
    if (Transform::globalChangeStamp() == lastGlobalStamp_) return;
    for (auto& [id, b] : bodies_) b->syncedStamp_ = b->transform().changeStamp();
    for (auto& [id, c] : colliders_) c->syncedStamp_ = c->object().transform().changeStamp();
    lastGlobalStamp_ = Transform::globalChangeStamp();
}

}  // namespace engine::phys
