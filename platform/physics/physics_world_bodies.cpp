/*
 * Keeps a Box2D body in step with each Body2D component as it is enabled, disabled, destroyed or
 * edited. Most entry points first pass themselves to defer() as a lambda holding a Ref and return
 * if it accepts, so the work runs later and only if the component still exists. Structural changes
 * clear or rebuild the fixtures of the attached colliders with hold_ raised, then refresh the
 * joints. applyMass follows whenever fixtures or body settings change, because Box2D's own mass
 * values must give way to the component's.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

// Bodies: creation, enabling, mass data, kind and rotation lock, teleports.

namespace engine::phys {

namespace {

b2BodyType toB2(BodyKind k) {
    switch (k) {
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// A body that bodyDisabled has switched off still has its b2Body but fails this test, and so gets
// no fixtures or joints.
bool PhysicsWorld::bodyLive(const Body2D& b) {
    return b.live_ && !b.dying_ && b.body_ && b.body_->IsEnabled();
}

void PhysicsWorld::createBody(Body2D& b) {
    const Transform& t = b.transform();
    b2BodyDef def;
    def.type = toB2(b.kind_);
    def.position = toB2(Vec2(t.position()));
    def.angle = bodyAngleDegrees(t) * math::kDeg2Rad;
    def.linearVelocity = toB2(b.pendingVelocity_);
    // While rotation is locked the spin is left out and hasPendingOmega_ stays set, so that
    // freezeChanged can apply it on unlocking.
    def.angularVelocity = b.freezeRotation_ ? 0.f : b.pendingOmega_ * math::kDeg2Rad;
    if (!b.freezeRotation_) b.hasPendingOmega_ = false;
    def.linearDamping = b.drag_;
    def.angularDamping = b.angularDrag_;
    def.gravityScale = b.gravityScale_;
    def.fixedRotation = b.freezeRotation_;
    def.allowSleep = b.sleepMode_ != SleepMode::NeverSleep;
    def.awake = b.sleepMode_ != SleepMode::BeginAsleep;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body_ = world_.CreateBody(&def);
}

void PhysicsWorld::bodyEnabled(Body2D& b) {
    EndScope scope(*this);
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) bodyEnabled(*ref);
        }))
        return;
    if (!b.registered_) {
        bodies_.insert(b.instanceId(), &b);
        b.registered_ = true;
    }
    b.live_ = true;
    orderDirty_ = true;
    // Changes hostStamp(), so cached results of the search for the nearest body go stale.
    ++bodyEdits_;
    // The first enabling creates the b2Body; later ones reuse the body that bodyDisabled left
    // behind and bring it to the transform's pose.
    if (!b.body_) {
        createBody(b);
    } else {
        b.body_->SetEnabled(true);
        poseFromTransform(b);
    }
    b.syncedStamp_ = b.transform().changeStamp();
    ++hold_;
    // A collider further down may belong to another body in between, so only those whose nearest
    // body is this one are rebuilt.
    for (Collider* c : b.object().getAllInChildren<Collider>(true))
        if (c->registered_ && c->live_ && nearestBody(*c) == &b) rebuild(*c);
    --hold_;
    // rebuild already sets the mass for each collider it places here; this call covers a body
    // without colliders.
    applyMass(b);
    refreshJointsOf(&b);
}

void PhysicsWorld::bodyDisabled(Body2D& b) {
    EndScope scope(*this);
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) bodyDisabled(*ref);
        }))
        return;
    b.live_ = false;
    if (!b.body_) return;
    ++hold_;
    for (auto& [id, c] : colliders_)
        if (c->attached_ == &b) clearFixtures(*c);
    --hold_;
    // live_ is already false, so refreshJoint finds the body not live and destroys the joints on
    // it.
    refreshJointsOf(&b);
    b.body_->SetEnabled(false);
}

void PhysicsWorld::bodyDestroyed(Body2D& b) {
    EndScope scope(*this);
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) bodyDestroyed(*ref);
        }))
        return;
    // Must precede the rebuilds below: nearestBody skips dying bodies, so the orphans cannot pick
    // this one again.
    b.dying_ = true;
    b.live_ = false;
    ++bodyEdits_;
    ++hold_;
    std::vector<Collider*> orphans;
    for (auto& [id, c] : colliders_)
        if (c->attached_ == &b) orphans.push_back(c);
    for (Collider* c : orphans) {
        clearFixtures(*c);
        // With attached_ cleared, rebuild sees no former host and does not recompute the mass of a
        // body about to go.
        c->attached_ = nullptr;
        if (!c->object().destroyed()) rebuild(*c);  // joins the next body up, or gets its own
    }
    --hold_;
    refreshJointsOf(&b);
    // Box2D destroys a body's remaining joints along with it, so the joints are refreshed first to
    // clear their joint_ pointers.
    if (b.body_) world_.DestroyBody(b.body_);
    b.body_ = nullptr;
    bodies_.erase(b.instanceId());
    lastWarning_.erase(&b);
    b.registered_ = false;
    orderDirty_ = true;
}

void PhysicsWorld::applyMass(Body2D& b) {
    if (!b.body_) return;
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) applyMass(*ref);
        }))
        return;
    // The automatic values come from the solid shapes at their density.
    float mAuto = 0, iOrigin = 0;
    b2Vec2 cAuto(0, 0);
    for (b2Fixture* f = b.body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        mAuto += md.mass;
        cAuto += md.mass * md.center;
        // Box2D reports this inertia about the body origin, not the shape's centre, so the
        // fixtures can simply be summed.
        iOrigin += md.I;
    }
    float m = b.mass_;
    float iCenter = m * 0.01f;  // no solid shape: a driver body welded to a car must not lock it
    if (mAuto > 0) {
        cAuto *= 1.f / mAuto;
        // Parallel axis theorem, from the origin to the common centre. With mAuto 2, centre (3, 0)
        // and iOrigin 20 this gives 20 - 2 * 9 = 2; a mass_ of 6 then scales it to 2 * 6 / 2 = 6.
        float iAuto = iOrigin - mAuto * b2Dot(cAuto, cAuto);
        if (iAuto > 0) iCenter = iAuto * (m / mAuto);
    }
    b.autoInertia_ = iCenter;
    if (b.inertia_ > 0) iCenter = b.inertia_;
    Vec2 c = b.autoCenter_ ? fromB2(cAuto) : b.centerOfMass_;
    if (b.autoCenter_) b.centerOfMass_ = c;
    b2MassData md;
    md.mass = m;
    md.center = toB2(c);
    // Box2D requires I - m |c|^2 > 0 in float arithmetic.
    float mc2 = m * b2Dot(md.center, md.center);
    md.I = iCenter + mc2;
    // With a distant centre, a small iCenter is lost when added to mc2. Mass 1 at (1000, 0) gives
    // mc2 = 1e6, where 0.01 rounds away; the first pass raises iCenter to about 1, which survives.
    // Later passes at least double it, up to eight in all.
    for (int i = 0; i < 8 && !(md.I - m * b2Dot(md.center, md.center) > 0); ++i) {
        iCenter = std::max(iCenter * 2, mc2 * 1e-6f + 1e-9f);
        md.I = iCenter + mc2;
    }
    if (b.kind_ == BodyKind::Dynamic) {
        b.body_->SetMassData(&md);
        ++b.massDataWrites_;
    }
    for (auto& [id, j] : joints_)
        if (j->joint_ && (j->body() == &b || j->connected_.get() == &b)) j->applyInPlace();
}

void PhysicsWorld::kindChanged(Body2D& b) {
    EndScope scope(*this);
    if (!b.body_) return;
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) kindChanged(*ref);
        }))
        return;
    // SetType also resets the mass data, hence the applyMass at the end even if no collider is
    // rebuilt.
    b.body_->SetType(toB2(b.kind_));
    // Polygons change form between static chains and convex pieces.
    ++hold_;
    for (auto& [id, c] : colliders_)
        if (c->attached_ == &b && c->live_) rebuild(*c);
    --hold_;
    applyMass(b);
}

void PhysicsWorld::freezeChanged(Body2D& b) {
    if (!b.body_) return;
    Ref<Body2D> ref(&b);
    if (defer([this, ref] {
            if (ref) freezeChanged(*ref);
        }))
        return;
    // SetFixedRotation resets the mass data and zeroes the angular velocity.
    b.body_->SetFixedRotation(b.freezeRotation_);
    applyMass(b);
    if (!b.freezeRotation_ && b.hasPendingOmega_) {
        b.body_->SetAngularVelocity(b.pendingOmega_ * math::kDeg2Rad);
        b.body_->SetAwake(true);
    }
    // Dropped in both cases, so an old spin is not replayed by a later unlock.
    b.hasPendingOmega_ = false;
}

void PhysicsWorld::bodyMaterialChanged(Body2D& b) {
    for (auto& [id, c] : colliders_)
        if (c->attached_ == &b) updateMaterial(*c);
}

void PhysicsWorld::teleport(Body2D& b, Vec2 position, float degrees) {
    if (!b.body_) return;
    Ref<Body2D> ref(&b);
    if (defer([this, ref, position, degrees] {
            if (ref) teleport(*ref, position, degrees);
        }))
        return;
    // Keep Box2D's angle continuous so joint angles do not jump by whole turns.
    float current = b.body_->GetAngle() * math::kRad2Deg;
    // A body at 350 degrees sent to 10 is set to 370.
    float target = current + math::angleDiff(current, degrees);
    b.body_->SetTransform(toB2(position), target * math::kDeg2Rad);
    b.body_->SetAwake(true);  // a sleeping body would not see its new contacts
}

void PhysicsWorld::poseFromTransform(Body2D& b) {
    const Transform& t = b.transform();
    Vec2 p(t.position());
    float deg = bodyAngleDegrees(t);
    Vec2 cur = fromB2(b.body_->GetPosition());
    float curDeg = b.body_->GetAngle() * math::kRad2Deg;
    // Differences within 1e-6 units and 1e-4 degrees count as equal, since teleport would wake the
    // body for mere rounding. The caller must have checked body_.
    if ((p - cur).sqrLength() <= 1e-12f && std::fabs(math::angleDiff(curDeg, deg)) <= 1e-4f) return;
    teleport(b, p, deg);
}

}  // namespace engine::phys
