#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/data/layer_mask.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"

namespace engine::phys {
namespace {

float bodyAngleDegrees(const Transform& t) { return t.worldEuler().z; }

Affine2 objectToBody(const Transform& object, Vec2 bodyPos, float bodyDegrees) {
    const Mat4& m = object.localToWorld();
    float a = bodyDegrees * math::kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    auto inv = [&](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    return {inv({m.m[0], m.m[1]}), inv({m.m[4], m.m[5]}), inv(Vec2{m.m[12], m.m[13]} - bodyPos)};
}

bool nearlyEqual(const Affine2& a, const Affine2& b) {
    auto near = [](Vec2 p, Vec2 q, float eps) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps;
    };
    return near(a.x, b.x, 1e-5f) && near(a.y, b.y, 1e-5f) && near(a.t, b.t, 1e-5f);
}

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) ++d;
    return d;
}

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

PairKey pairKey(const Collider& x, const Collider& y) {
    return x.instanceId() < y.instanceId() ? PairKey{x.instanceId(), y.instanceId()}
                                           : PairKey{y.instanceId(), x.instanceId()};
}

void PhysicsWorld::publishLayerNames() const {
    for (int i = 0; i < kLayerCount; ++i) layers::setName(i, settings_.layerNames[i]);
}

PhysicsWorld::PhysicsWorld() : world_(toB2(settings_.gravity)) {
    publishLayerNames();
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
    hook_ = Runtime::current().addPhaseHook(
        FramePhase::Physics, [this] { step(); }, hook_order::kPhysicsStep);
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    // The components outlive the Box2D objects during engine teardown: they forget them here.
    for (auto& [id, b] : bodies_) {
        b->body_ = nullptr;
        b->registered_ = false;
    }
    for (auto& [id, c] : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = c->host_ = nullptr;
        c->registered_ = false;
    }
    for (auto& [id, j] : joints_) {
        j->joint_ = nullptr;
        j->registered_ = false;
    }
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::get() { return Runtime::current().service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::find() {
    return Runtime::exists() ? Runtime::current().findService<PhysicsWorld>() : nullptr;
}

bool PhysicsWorld::rateLimited(const void* key) {
    double now = Runtime::exists() ? Runtime::current().clock().realNowUs * 1e-6 : 0;
    auto it = lastWarning_.find(key);
    if (it != lastWarning_.end() && now - it->second < 1.0) return true;
    lastWarning_[key] = now;
    return false;
}

bool PhysicsWorld::defer(std::function<void()> fn) {
    if (!world_.IsLocked()) return false;
    deferred_.push_back(std::move(fn));
    return true;
}

void PhysicsWorld::runDeferred() {
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::applySettings(const PhysicsSettings& s) {
    settings_ = s;
    publishLayerNames();
    world_.SetGravity(toB2(s.gravity));
    for (auto& [id, c] : colliders_) refilter(*c, true);
    for (auto& [id, c] : colliders_) updateMaterial(*c);
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!isFinite(g)) {
        log::error("physics: non-finite gravity ignored");
        return;
    }
    settings_.gravity = g;
    world_.SetGravity(toB2(g));
    for (auto& [id, b] : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        settings_.setLayersCollide(a, b, collide);  // logs
        return;
    }
    if (settings_.layersCollide(a, b) == collide) return;
    settings_.setLayersCollide(a, b, collide);
    for (auto& [id, c] : colliders_)
        if (c->layer_ == a || c->layer_ == b) refilter(*c, collide);
}

// ---------------------------------------------------------------------------------------------
// Bodies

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
    if (!b.body_) {
        createBody(b);
    } else {
        b.body_->SetEnabled(true);
        poseFromTransform(b);
    }
    b.syncedStamp_ = b.transform().changeStamp();
    ++hold_;
    for (Collider* c : b.object().getAllInChildren<Collider>(true))
        if (c->registered_ && c->live_ && nearestBody(*c) == &b) rebuild(*c);
    --hold_;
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
    b.dying_ = true;
    b.live_ = false;
    ++hold_;
    std::vector<Collider*> orphans;
    for (auto& [id, c] : colliders_)
        if (c->attached_ == &b) orphans.push_back(c);
    for (Collider* c : orphans) {
        clearFixtures(*c);
        c->attached_ = nullptr;
        if (!c->object().destroyed()) rebuild(*c);  // joins the next body up, or gets its own
    }
    --hold_;
    refreshJointsOf(&b);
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
        iOrigin += md.I;
    }
    float m = b.mass_;
    float iCenter = m * 0.01f;  // no solid shape: a driver body welded to a car must not lock it
    if (mAuto > 0) {
        cAuto *= 1.f / mAuto;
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
    if ((p - cur).sqrLength() <= 1e-12f && std::fabs(math::angleDiff(curDeg, deg)) <= 1e-4f) return;
    teleport(b, p, deg);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Body2D* PhysicsWorld::nearestBody(const Collider& c) const {
    for (const Transform* t = &c.object().transform(); t; t = t->parent())
        for (auto& comp : t->object().components())
            if (!comp->destroyed())
                if (auto* b = dynamic_cast<Body2D*>(comp.get()); b && !b->dying_) return b;
    return nullptr;
}

bool PhysicsWorld::wantsFixtures(const Collider& c) const {
    return c.live_ && !c.dying_ && !c.object().destroyed();
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    if (!c.registered_) {
        colliders_.insert(c.instanceId(), &c);
        c.registered_ = true;
    }
    c.live_ = true;
    c.layer_ = c.object().layer();
    rebuild(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    EndScope scope(*this);
    Ref<Collider> ref(&c);
    if (defer([this, ref] {
            if (ref) colliderDisabled(*ref);
        }))
        return;
    c.live_ = false;
    Body2D* host = c.attached_;
    bool had = !c.fixtures_.empty();
    clearFixtures(c);
    releaseOwnBody(c);
    if (host && had && host->body_) applyMass(*host);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    EndScope scope(*this);
    Ref<Collider> ref(&c);
    if (defer([this, ref] {
            if (ref) colliderDestroyed(*ref);
        }))
        return;
    c.dying_ = true;
    c.live_ = false;
    clearFixtures(c);
    releaseOwnBody(c);
    if (c.ignoreCount_ > 0) {
        for (auto it = ignored_.begin(); it != ignored_.end();) {
            if (it->a == c.instanceId() || it->b == c.instanceId()) {
                int64_t otherId = it->a == c.instanceId() ? it->b : it->a;
                if (Collider* o = colliders_.find(otherId)) --o->ignoreCount_;
                it = ignored_.erase(it);
            } else {
                ++it;
            }
        }
        c.ignoreCount_ = 0;
    }
    colliders_.erase(c.instanceId());
    lastWarning_.erase(&c);
    c.registered_ = false;
    c.attached_ = nullptr;
}

void PhysicsWorld::markDirty(Collider& c) {
    if (!c.registered_ || c.dirty_) return;
    c.dirty_ = true;
    dirty_.emplace_back(&c);
}

void PhysicsWorld::flushDirty() {
    if (dirty_.empty() || inStep_ || hold_ > 0) return;
    EndScope scope(*this);
    ++hold_;
    std::vector<Ref<Collider>> list;
    list.swap(dirty_);
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Collider>& r) { return !r; }),
               list.end());
    std::sort(list.begin(), list.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a->instanceId() < b->instanceId();
    });
    for (auto& r : list)
        if (Collider* c = r.get(); c && c->dirty_) rebuild(*c);
    --hold_;
}

void PhysicsWorld::clearFixtures(Collider& c) {
    if (c.fixtures_.empty()) return;
    b2Body* host = c.host_;
    for (b2Fixture* f : c.fixtures_) host->DestroyFixture(f);  // touching contacts end: EndContact
    c.fixtures_.clear();
    c.bodyLoops_.clear();
    c.chainMode_ = false;
}

void PhysicsWorld::releaseOwnBody(Collider& c) {
    if (!c.ownBody_) return;
    if (c.host_ == c.ownBody_) {
        clearFixtures(c);
        c.host_ = nullptr;
    }
    world_.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

void PhysicsWorld::rebuild(Collider& c) {
    EndScope scope(*this);
    Ref<Collider> ref(&c);
    if (defer([this, ref] {
            if (ref) rebuild(*ref);
        }))
        return;
    c.dirty_ = false;
    Body2D* oldHost = c.attached_;
    bool hadFixtures = !c.fixtures_.empty();
    ++hold_;
    clearFixtures(c);
    c.syncedStamp_ = c.object().transform().changeStamp();
    c.layer_ = c.object().layer();
    if (!wantsFixtures(c)) {
        releaseOwnBody(c);
        c.host_ = nullptr;
        --hold_;
        if (oldHost && hadFixtures && oldHost->body_) applyMass(*oldHost);
        return;
    }
    Body2D* host = nearestBody(c);
    c.attached_ = host;
    Affine2 toBody;
    b2Body* b2host = nullptr;
    bool staticHost = true;
    if (host) {
        releaseOwnBody(c);
        const Transform& ht = host->transform();
        toBody = objectToBody(c.object().transform(), Vec2(ht.position()), bodyAngleDegrees(ht));
        if (bodyLive(*host)) {
            b2host = host->body_;
            staticHost = host->kind_ == BodyKind::Static;
        }
    } else {
        const Transform& t = c.object().transform();
        Vec2 p(t.position());
        float deg = bodyAngleDegrees(t);
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(p);
            def.angle = deg * math::kDeg2Rad;
            c.ownBody_ = world_.CreateBody(&def);
        } else {
            b2Vec2 cur = c.ownBody_->GetPosition();
            if ((fromB2(cur) - p).sqrLength() > 1e-12f ||
                std::fabs(math::angleDiff(c.ownBody_->GetAngle() * math::kRad2Deg, deg)) > 1e-4f)
                c.ownBody_->SetTransform(toB2(p), deg * math::kDeg2Rad);
        }
        toBody = objectToBody(t, p, deg);
        b2host = c.ownBody_;
    }
    c.relX_ = toBody.x;
    c.relY_ = toBody.y;
    c.relT_ = toBody.t;
    c.host_ = b2host;
    if (b2host) buildFixtures(c, b2host, toBody, staticHost);
    --hold_;
    if (oldHost && oldHost != host && hadFixtures && oldHost->body_) applyMass(*oldHost);
    if (host && host->body_ && b2host) applyMass(*host);
}

void PhysicsWorld::checkPlacement(Collider& c) {
    if (!wantsFixtures(c)) return;
    Body2D* host = nearestBody(c);
    if (host != c.attached_) {
        rebuild(c);
        return;
    }
    const Transform& t = c.object().transform();
    Affine2 toBody;
    if (host) {
        const Transform& ht = host->transform();
        toBody = objectToBody(t, Vec2(ht.position()), bodyAngleDegrees(ht));
    } else if (c.ownBody_) {
        Vec2 p(t.position());
        float deg = bodyAngleDegrees(t);
        b2Vec2 cur = c.ownBody_->GetPosition();
        if ((fromB2(cur) - p).sqrLength() > 1e-12f ||
            std::fabs(math::angleDiff(c.ownBody_->GetAngle() * math::kRad2Deg, deg)) > 1e-4f)
            c.ownBody_->SetTransform(toB2(p), deg * math::kDeg2Rad);
        toBody = objectToBody(t, p, deg);
    } else {
        rebuild(c);
        return;
    }
    if (!nearlyEqual(toBody, Affine2{c.relX_, c.relY_, c.relT_})) rebuild(c);
}

void PhysicsWorld::updateMaterial(Collider& c) {
    const PhysicsMaterial* m = c.material_.get();
    if (!m && c.attached_) m = c.attached_->material_.get();
    float friction = m ? m->friction() : settings_.defaultFriction;
    float bounce = m ? m->bounciness() : settings_.defaultBounciness;
    for (b2Fixture* f : c.fixtures_) {
        if (f->GetFriction() == friction && f->GetRestitution() == bounce) continue;
        f->SetFriction(friction);
        f->SetRestitution(bounce);
        for (b2ContactEdge* e = c.host_->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            if (k->GetFixtureA() == f || k->GetFixtureB() == f) {
                k->ResetFriction();
                k->ResetRestitution();
            }
        }
    }
}

void PhysicsWorld::materialChanged(const PhysicsMaterial* m) {
    for (auto& [id, c] : colliders_)
        if (c->material_.get() == m || (!c->material_ && c->attached_ && c->attached_->material_.get() == m))
            updateMaterial(*c);
}

void PhysicsWorld::requestNewContacts(b2Body* body) {
    // Setting the pose flags the world to look for new pairs at the start of the next step.
    if (body && !world_.IsLocked()) body->SetTransform(body->GetPosition(), body->GetAngle());
}

void PhysicsWorld::refilter(Collider& c, bool findNew) {
    if (c.fixtures_.empty()) return;
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    c.host_->SetAwake(true);
    if (findNew) requestNewContacts(c.host_);
}

// ---------------------------------------------------------------------------------------------
// Joints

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
        if (j.connected_.id == HandleTable::Id{}) {
            b = ground_;
        } else {
            Body2D* other = j.connected_.get();
            if (!other || other->dying_) {
                want = false;  // the connected body is gone: no reattaching to the world
            } else if (other == own) {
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
    if (j.autoConnectedAnchor_)
        j.connectedAnchor_ = fromB2(b->GetLocalPoint(a->GetWorldPoint(toB2(j.anchor_))));
    Joint2D::Build build{&world_, a, b, j.anchor_, j.connectedAnchor_, j.collideConnected_};
    j.joint_ = j.create(build);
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
    std::vector<Joint2D*> affected;
    for (auto& [id, j] : joints_)
        if (j->body() == b || j->connected_.get() == b) affected.push_back(j);
    for (Joint2D* j : affected) refreshJoint(*j);
}

// ---------------------------------------------------------------------------------------------
// Ignored pairs

void PhysicsWorld::setPairIgnored(Collider& a, Collider& b, bool ignored) {
    Collider* one[] = {&a};
    Collider* two[] = {&b};
    setPairsIgnored(one, two, ignored);
}

bool PhysicsWorld::isPairIgnored(const Collider& a, const Collider& b) const {
    return a.ignoreCount_ > 0 && b.ignoreCount_ > 0 && ignored_.count(pairKey(a, b)) > 0;
}

void PhysicsWorld::setPairsIgnored(std::span<Collider* const> as, std::span<Collider* const> bs,
                                   bool ignored) {
    std::vector<Collider*> touched;
    for (Collider* a : as)
        for (Collider* b : bs) {
            if (!a || !b || a == b) continue;
            if (!a->registered_ || !b->registered_) {
                // Not in the simulation yet (or any more): remembered all the same.
            }
            PairKey k = pairKey(*a, *b);
            if (ignored) {
                if (!ignored_.insert(k).second) continue;
                ++a->ignoreCount_;
                ++b->ignoreCount_;
            } else {
                if (!ignored_.erase(k)) continue;
                --a->ignoreCount_;
                --b->ignoreCount_;
            }
            touched.push_back(a);
            touched.push_back(b);
        }
    std::sort(touched.begin(), touched.end(),
              [](Collider* x, Collider* y) { return x->instanceId() < y->instanceId(); });
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    std::vector<b2Body*> hosts;
    for (Collider* c : touched) {
        refilter(*c, false);
        if (!ignored && c->host_ && std::find(hosts.begin(), hosts.end(), c->host_) == hosts.end())
            hosts.push_back(c->host_);
    }
    for (b2Body* h : hosts) requestNewContacts(h);
}

// ---------------------------------------------------------------------------------------------
// The fixed step

void PhysicsWorld::sync() {
    if (inStep_ || hold_ > 0) return;
    EndScope scope(*this);
    ++hold_;
    uint64_t global = Transform::globalChangeStamp();
    bool moved = global != lastGlobalStamp_;
    if (moved) {
        for (auto& [id, b] : bodies_) {
            if (!b->body_) continue;
            uint64_t s = b->transform().changeStamp();
            if (s == b->syncedStamp_) continue;
            b->syncedStamp_ = s;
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
    flushDirty();
}

void PhysicsWorld::prepareMoves() {
    for (auto& [id, b] : bodies_) {
        if (!b->hasMoveTarget_ && !b->hasRotateTarget_) continue;
        if (!bodyLive(*b)) continue;
        b2Body* body = b->body_;
        Vec2 pos = fromB2(body->GetPosition());
        float deg = body->GetAngle() * math::kRad2Deg;
        Vec2 target = b->hasMoveTarget_ ? b->moveTarget_ : pos;
        float targetDeg = b->hasRotateTarget_ ? deg + math::angleDiff(deg, b->rotateTarget_) : deg;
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
        b->restoreVelocity_ = false;
        if (!b->body_) continue;
        b->body_->SetLinearVelocity(toB2(b->savedVelocity_));
        b->body_->SetAngularVelocity(b->savedOmega_);
    }
}

void PhysicsWorld::step() {
    sync();
    prepareMoves();
    for (auto& [id, b] : bodies_) b->awakeBeforeStep_ = b->body_ && b->body_->IsAwake();
    ++stepIndex_;
    inStep_ = true;
    world_.Step(kStepSeconds, settings_.velocityIterations, settings_.positionIterations);
    inStep_ = false;
    finishMoves();
    runDeferred();
    writeBack();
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
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](Body2D* x, Body2D* y) { return x->depth_ < y->depth_; });
        orderDirty_ = false;
    }
    for (Body2D* b : writeOrder_) {
        b2Body* body = b->body_;
        if (!body || !body->IsEnabled() || b->kind_ == BodyKind::Static) continue;
        if (!body->IsAwake() && !b->awakeBeforeStep_) continue;
        Transform& t = b->transform();
        Vec3 world = t.position();
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        Quat cur = t.rotation();
        Quat rot;
        if (std::fabs(cur.x) < 1e-7f && std::fabs(cur.y) < 1e-7f) {
            rot = Quat(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f));  // the usual case: about z only
        } else {
            Vec3 e = t.worldEuler();
            rot = Quat::fromEuler(e.x, e.y, angle * math::kRad2Deg);
        }
        Vec3 wp{p.x, p.y, world.z};
        if (Transform* parent = t.parent())
            t.setLocalPose(parent->worldToLocal().multiplyPoint(wp), parent->rotation().inverse() * rot,
                           t.localScale());
        else
            t.setLocalPose(wp, rot, t.localScale());
    }
}

void PhysicsWorld::recordStamps() {
    if (Transform::globalChangeStamp() == lastGlobalStamp_) return;
    for (auto& [id, b] : bodies_) b->syncedStamp_ = b->transform().changeStamp();
    for (auto& [id, c] : colliders_) c->syncedStamp_ = c->object().transform().changeStamp();
    lastGlobalStamp_ = Transform::globalChangeStamp();
}

}  // namespace engine::phys
