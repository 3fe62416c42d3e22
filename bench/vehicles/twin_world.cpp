/*
 * Mirrors a source world into a second b2World and times a plain step of the copy. rebuild() pairs
 * the source's bodies, fixtures and joints with their twins; a twin fixture carries its source's
 * address in its user data, which the contact filter and the check for reusable bodies both rely
 * on. step() compares a hash of the source's structure with the one stored by the last rebuild,
 * brings over shapes, motors and body states, then runs Box2D. capture() has to come before
 * step(), because the states it stores are what the twins are set to.
 */
#include "bench/vehicles/twin_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace racebench {
namespace {

b2Fixture* sourceOf(b2Fixture* twin) { return reinterpret_cast<b2Fixture*>(twin->GetUserData().pointer); }

// Folds one 64-bit word into a running hash. The xor comes before the multiply, so the order of
// the values counts; the product wraps modulo 2^64, which is defined for unsigned types.
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t mix(uint64_t h, const void* p) { return mix(h, reinterpret_cast<uintptr_t>(p)); }

// What tells a fixture's shape from another made at the same address: kind, parts, sensor, chain ends.
uint64_t shapeKey(const b2Fixture& f) {
    const b2Shape* shape = f.GetShape();
    // The sensor flag takes the lowest bit, the child count the bits above it and the kind the
    // high half: a solid circle (type 0, one child) gives 2, the same circle as a sensor 3. Circle
    // radii and polygon corners are left out, since copyShapes() carries them over without a
    // rebuild.
    uint64_t h = static_cast<uint64_t>(shape->GetType()) << 32 |
                 static_cast<uint64_t>(shape->GetChildCount()) << 1 | (f.IsSensor() ? 1 : 0);
    if (shape->GetType() == b2Shape::e_chain) {
        const auto* chain = static_cast<const b2ChainShape*>(shape);
        uint32_t bits[4];
        std::memcpy(bits, &chain->m_vertices[0], 8);
        std::memcpy(bits + 2, &chain->m_vertices[chain->m_count - 1], 8);
        for (uint32_t v : bits) h = mix(h, v);
    }
    return h;
}

// Anchors and axes are local to the bodies, so they hold wherever the twins stand. On null,
// rebuild() records no pair for the joint.
b2Joint* copyJoint(b2World& to, const b2Joint& j, b2Body* a, b2Body* b) {
    switch (j.GetType()) {
        case e_wheelJoint: {
            const auto& s = static_cast<const b2WheelJoint&>(j);
            b2WheelJointDef d;
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            d.localAxisA = s.GetLocalAxisA();
            d.enableLimit = s.IsLimitEnabled();
            d.lowerTranslation = s.GetLowerLimit();
            d.upperTranslation = s.GetUpperLimit();
            d.enableMotor = s.IsMotorEnabled();
            d.motorSpeed = s.GetMotorSpeed();
            d.maxMotorTorque = s.GetMaxMotorTorque();
            d.stiffness = s.GetStiffness();
            d.damping = s.GetDamping();
            // Box2D skips contacts between joined bodies when this flag is false, before it asks
            // the contact filter, so the flag has to match the source's.
            d.bodyA = a, d.bodyB = b, d.collideConnected = s.GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_revoluteJoint: {
            const auto& s = static_cast<const b2RevoluteJoint&>(j);
            b2RevoluteJointDef d;
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            // The limits are measured from the reference angle; taking it from the source joint,
            // and not from the present poses, keeps the joint's zero in place.
            d.referenceAngle = s.GetReferenceAngle();
            d.enableLimit = s.IsLimitEnabled();
            d.lowerAngle = s.GetLowerLimit();
            d.upperAngle = s.GetUpperLimit();
            d.enableMotor = s.IsMotorEnabled();
            d.motorSpeed = s.GetMotorSpeed();
            d.maxMotorTorque = s.GetMaxMotorTorque();
            d.bodyA = a, d.bodyB = b, d.collideConnected = s.GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_weldJoint: {
            const auto& s = static_cast<const b2WeldJoint&>(j);
            b2WeldJointDef d;
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            d.referenceAngle = s.GetReferenceAngle();
            d.stiffness = s.GetStiffness();
            d.damping = s.GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = s.GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_distanceJoint: {
            const auto& s = static_cast<const b2DistanceJoint&>(j);
            b2DistanceJointDef d;
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            d.length = s.GetLength();
            d.minLength = s.GetMinLength();
            d.maxLength = s.GetMaxLength();
            d.stiffness = s.GetStiffness();
            d.damping = s.GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = s.GetCollideConnected();
            return to.CreateJoint(&d);
        }
        default:
            return nullptr;  // the bridge makes no other kind
    }
}

}  // namespace

// The source's decisions, asked of its own filter through the source fixtures.
struct TwinWorld::Filter final : b2ContactFilter {
    explicit Filter(b2ContactFilter* s) : source(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        b2Fixture* sa = sourceOf(a);
        b2Fixture* sb = sourceOf(b);
        // With no filter given, Box2D's default rule runs on the source fixtures, so it reads
        // their current filter data and not the twin's copy.
        return source ? source->ShouldCollide(sa, sb) : b2ContactFilter::ShouldCollide(sa, sb);
    }
    b2ContactFilter* source;
};

TwinWorld::TwinWorld(b2World& source, b2ContactFilter* filter)
    : source_(source), sourceFilter_(filter), filter_(std::make_unique<Filter>(filter)) {
    // Needs filter_ in place already, because the new world is given its address.
    rebuild();
}

TwinWorld::~TwinWorld() = default;

// Hashes addresses and a few traits in list order. Poses, velocities and sizes stay out, so
// ordinary motion does not cause a rebuild.
uint64_t TwinWorld::signature() const {
    uint64_t h = 1469598103934665603ull;
    for (const b2Body* b = source_.GetBodyList(); b; b = b->GetNext()) {
        // Type and enabled state share one number: a static body (0) gives 0 or 1, a dynamic one
        // (2) gives 4 or 5.
        h = mix(mix(h, b), static_cast<uint64_t>(b->GetType()) * 2 + (b->IsEnabled() ? 1 : 0));
        // Box2D reuses freed blocks at once: a fixture made again often has the old one's address.
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) h = mix(mix(h, f), shapeKey(*f));
    }
    for (const b2Joint* j = source_.GetJointList(); j; j = j->GetNext()) h = mix(h, j);
    return h;
}

void TwinWorld::rebuild() {
    ++rebuilds_;
    if (!world_) {
        world_ = std::make_unique<b2World>(source_.GetGravity());
        world_->SetContactFilter(filter_.get());
        world_->SetAllowSleeping(source_.GetAllowSleeping());
        world_->SetWarmStarting(source_.GetWarmStarting());
        world_->SetContinuousPhysics(source_.GetContinuousPhysics());
        world_->SetSubStepping(source_.GetSubStepping());
    }
    // Joints are made again each time; bodies whose type and fixtures are unchanged are kept, with their
    // contacts (a body made again would start its contacts afresh, which the source does not).
    for (auto& [s, t] : joints_) world_->DestroyJoint(t);
    // Joints go before any body does: destroying a body also destroys the joints attached to it,
    // which would leave dangling pointers in this list.
    joints_.clear();
    // A twin is kept only if both fixture lists match one by one in the same order. tf is tested
    // before each use and must have run out at the end, so one fixture more or fewer fails.
    auto same = [this](b2Body* s, b2Body* t) {
        if (s->GetType() != t->GetType()) return false;
        b2Fixture* tf = t->GetFixtureList();
        for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext(), tf = tf->GetNext())
            if (!tf || sourceOf(tf) != f || shapeKey(*tf) != shapeKey(*f)) return false;
        return tf == nullptr;
    };
    auto bySource = [](const Body& x, const Body& y) { return x.source < y.source; };
    std::vector<Body> old = std::move(bodies_);
    // Sorted for the binary search below. Some of these sources may be gone from the world, so
    // their addresses are compared and not followed.
    std::sort(old.begin(), old.end(), bySource);
    bodies_.clear();
    fixtures_.clear();
    for (b2Body* s = source_.GetBodyList(); s; s = s->GetNext()) {
        auto it = std::lower_bound(old.begin(), old.end(), Body{s}, bySource);
        Body entry{s};
        if (it != old.end() && it->source == s && it->twin) {
            // A kept entry takes its forces and its fresh flag along, so follow() goes on
            // inferring across the rebuild.
            if (same(s, it->twin))
                entry = *it;
            else
                world_->DestroyBody(it->twin);
            // Marks the old entry as dealt with; the sweep after this loop destroys just the twins
            // that are still set.
            it->twin = nullptr;
        }
        b2Body* t = entry.twin;
        if (!t) {
            b2BodyDef d;
            d.type = s->GetType();
            d.position = s->GetPosition();
            d.angle = s->GetAngle();
            d.linearVelocity = s->GetLinearVelocity();
            d.angularVelocity = s->GetAngularVelocity();
            d.awake = s->IsAwake();
            d.enabled = s->IsEnabled();
            t = world_->CreateBody(&d);
            entry.fresh = true;
            // Box2D puts a new fixture first: made last to first, the lists run in the same order.
            std::vector<b2Fixture*> list;
            for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) list.push_back(f);
            for (auto f = list.rbegin(); f != list.rend(); ++f) {
                b2FixtureDef fd;
                fd.shape = (*f)->GetShape();
                fd.friction = (*f)->GetFriction();
                fd.restitution = (*f)->GetRestitution();
                fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
                fd.density = (*f)->GetDensity();
                fd.isSensor = (*f)->IsSensor();
                fd.filter = (*f)->GetFilterData();
                fd.userData.pointer = reinterpret_cast<uintptr_t>(*f);
                t->CreateFixture(&fd);
            }
        }
        t->SetLinearDamping(s->GetLinearDamping());
        t->SetAngularDamping(s->GetAngularDamping());
        t->SetSleepingAllowed(s->IsSleepingAllowed());
        // A change of fixed rotation makes Box2D recompute the mass from the fixtures, so it has
        // to come before SetMassData().
        t->SetFixedRotation(s->IsFixedRotation());
        t->SetBullet(s->IsBullet());
        t->SetGravityScale(s->GetGravityScale());
        if (s->GetType() == b2_dynamicBody) {
            b2MassData md;
            s->GetMassData(&md);
            t->SetMassData(&md);
        }
        b2Fixture* tf = t->GetFixtureList();
        for (b2Fixture* f = s->GetFixtureList(); f && tf; f = f->GetNext(), tf = tf->GetNext())
            fixtures_.emplace_back(f, tf);
        entry.twin = t;
        bodies_.push_back(entry);
    }
    for (Body& b : old)
        if (b.twin) world_->DestroyBody(b.twin);
    // A sorted copy for looking up twins, because bodies_ itself stays in the source's list order.
    std::vector<Body> byBody = bodies_;
    std::sort(byBody.begin(), byBody.end(), bySource);
    auto twinOf = [&](b2Body* s) -> b2Body* {
        auto it = std::lower_bound(byBody.begin(), byBody.end(), Body{s}, bySource);
        return it != byBody.end() && it->source == s ? it->twin : nullptr;
    };
    for (b2Joint* j = source_.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = twinOf(j->GetBodyA());
        b2Body* b = twinOf(j->GetBodyB());
        if (a && b)
            if (b2Joint* t = copyJoint(*world_, *j, a, b)) joints_.emplace_back(j, t);
    }
    signature_ = signature();
}

// Sorted by address so that step() can find each body by binary search. The stored pointers are
// only compared there, since a body may be destroyed in between.
void TwinWorld::capture() {
    captured_.clear();
    for (b2Body* b = source_.GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        captured_.push_back(
            {b, p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity(), b->IsAwake(), b->IsEnabled()});
    }
    std::sort(captured_.begin(), captured_.end(),
              [](const BodyState& x, const BodyState& y) { return x.source < y.source; });
}

// Shapes resized in place (the pulsing pickups' circles) and motor settings go across each step.
void TwinWorld::copyShapes() {
    for (auto& [s, t] : fixtures_) {
        const b2Shape* from = s->GetShape();
        b2Shape* to = t->GetShape();
        // Casting the twin's shape by the source's type holds because the type is part of
        // shapeKey() and step() checks the signature first.
        if (from->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<b2CircleShape*>(to);
            const auto* o = static_cast<const b2CircleShape*>(from);
            if (c->m_radius != o->m_radius || c->m_p.x != o->m_p.x || c->m_p.y != o->m_p.y) {
                *c = *o;
                // The broad phase still holds a box for the old size; setting the pose the body
                // already has makes Box2D work it out anew.
                b2Body* body = t->GetBody();
                body->SetTransform(body->GetPosition(), body->GetAngle());
            }
        } else if (from->GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<b2PolygonShape*>(to);
            const auto* o = static_cast<const b2PolygonShape*>(from);
            if (std::memcmp(p->m_vertices, o->m_vertices, sizeof p->m_vertices) != 0) {
                *p = *o;
                b2Body* body = t->GetBody();
                body->SetTransform(body->GetPosition(), body->GetAngle());
            }
        }
    }
    // Changing a motor can wake the joined bodies; follow() runs later and puts back the captured
    // awake state.
    for (auto& [s, t] : joints_) {
        if (s->GetType() == e_wheelJoint) {
            const auto* o = static_cast<const b2WheelJoint*>(s);
            auto* w = static_cast<b2WheelJoint*>(t);
            w->EnableMotor(o->IsMotorEnabled());
            w->SetMotorSpeed(o->GetMotorSpeed());
            w->SetMaxMotorTorque(o->GetMaxMotorTorque());
            w->SetStiffness(o->GetStiffness());
            w->SetDamping(o->GetDamping());
        } else if (s->GetType() == e_revoluteJoint) {
            const auto* o = static_cast<const b2RevoluteJoint*>(s);
            auto* r = static_cast<b2RevoluteJoint*>(t);
            r->EnableMotor(o->IsMotorEnabled());
            r->SetMotorSpeed(o->GetMotorSpeed());
            r->SetMaxMotorTorque(o->GetMaxMotorTorque());
        }
    }
}

void TwinWorld::follow(Body& b, const BodyState& c, float dt) {
    b2Body* t = b.twin;
    if (t->IsEnabled() != c.enabled) t->SetEnabled(c.enabled);
    if (t->GetType() == b2_staticBody) {
        // A static body that follows its object (a collider without a body of its own) is set where it is.
        const b2Vec2 p = t->GetPosition();
        if (p.x != c.x || p.y != c.y || t->GetAngle() != c.angle) t->SetTransform({c.x, c.y}, c.angle);
        return;
    }
    // The twin stepped from the source's velocities with the forces seen before; what the source's
    // velocities went past the twin's is the change of its forces.
    if (!b.fresh && t->GetType() == b2_dynamicBody && t->IsAwake() && c.awake) {
        // The old forces are already in the twin's velocity, so only the rest is added: with m =
        // 2, dt = 1/60 and a source 0.1 m/s faster, fx grows by 2 * 0.1 * 60 = 12. dt is a divisor
        // here and must be above zero.
        const float m = t->GetMass();
        const b2Vec2 lc = t->GetLocalCenter();
        const b2Vec2 v = t->GetLinearVelocity();
        b.fx += m * (c.vx - v.x) / dt;
        b.fy += m * (c.vy - v.y) / dt;
        // GetInertia() is about the body's origin, while the torque acts about the centre of mass,
        // hence the parallel axis term. Inertia 1.5, mass 2 and a centre 0.5 from the origin leave
        // 1.5 - 2 * 0.25 = 1.
        b.torque += (t->GetInertia() - m * b2Dot(lc, lc)) * (c.omega - t->GetAngularVelocity()) / dt;
    } else {
        // For a fresh or sleeping body the velocity difference does not come from one shared step,
        // so it says nothing about forces.
        b.fx = b.fy = b.torque = 0;
    }
    b.fresh = false;
    // Poses drift apart only by what a step's unseen force changes make of them; a teleport moves the
    // proxies in the broad phase, so it waits for a drift of 1 cm or 0.05 rad.
    const b2Vec2 p = t->GetPosition();
    if (std::fabs(p.x - c.x) > 0.01f || std::fabs(p.y - c.y) > 0.01f ||
        std::fabs(t->GetAngle() - c.angle) > 0.05f)
        t->SetTransform({c.x, c.y}, c.angle);
    t->SetLinearVelocity({c.vx, c.vy});
    t->SetAngularVelocity(c.omega);
    // Comes after the velocities, because setting a nonzero one wakes the body. Putting a body to
    // sleep clears its forces, so they are applied after this.
    if (t->IsAwake() != c.awake) t->SetAwake(c.awake);
    if (c.awake && t->GetType() == b2_dynamicBody) {
        t->ApplyForceToCenter({b.fx, b.fy}, false);
        t->ApplyTorque(b.torque, false);
    }
}

double TwinWorld::step(float dt, int velocityIterations, int positionIterations) {
    // copyShapes() reads through the source pointers in fixtures_ and joints_, which hold only
    // while the structure is unchanged, so this check comes first.
    if (signature() != signature_) rebuild();
    copyShapes();
    world_->SetGravity(source_.GetGravity());
    for (Body& b : bodies_) {
        auto it = std::lower_bound(captured_.begin(), captured_.end(), b.source,
                                   [](const BodyState& c, const b2Body* s) { return c.source < s; });
        if (it != captured_.end() && it->source == b.source) follow(b, *it, dt);  // else made in the step
    }
    // The clock starts after all the copying, so the cost of following the source is not in the
    // result.
    const auto t0 = std::chrono::steady_clock::now();
    world_->Step(dt, velocityIterations, positionIterations);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace racebench
