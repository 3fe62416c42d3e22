/*
 * Places each collider's fixtures on the b2Body of the nearest Body2D at or above it, or on a
 * static body of its own if there is none. rebuild is the full path: it clears the fixtures, finds
 * the host, measures the placement relative to it, builds the shapes and renews the mass.
 * checkPlacement looks for a cheaper answer when a transform has changed, while material and
 * filter changes act on the existing fixtures. Colliders marked dirty wait in a queue until
 * flushDirty rebuilds them together.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

// Colliders: the nearest body, fixtures rebuilt when shapes change, placement on their body, materials and
// filtering.

namespace engine::phys {

namespace {

// Undoes the body's rotation on the object's axes and origin, and its position on the origin only;
// the object's scale and skew remain in the axes. With the body at (2, 0) turned by 90 degrees, an
// object at (2, 3) ends up at (3, 0).
Affine2 objectToBody(const Transform& object, Vec2 bodyPos, float bodyDegrees) {
    const Mat4& m = object.localToWorld();
    float a = bodyDegrees * math::kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    auto inv = [&](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    return {inv({m.m[0], m.m[1]}), inv({m.m[4], m.m[5]}), inv(Vec2{m.m[12], m.m[13]} - bodyPos)};
}

// A collider carried along by its body gives slightly different floats each time, and the
// tolerance keeps that from forcing a rebuild.
bool nearlyEqual(const Affine2& a, const Affine2& b) {
    auto near = [](Vec2 p, Vec2 q, float eps) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps;
    };
    return near(a.x, b.x, 1e-5f) && near(a.y, b.y, 1e-5f) && near(a.t, b.t, 1e-5f);
}

}  // namespace

// The climb starts at the collider's own object, so a body there wins over one on a parent. A
// disabled body still claims its colliders; they have no fixtures until it is enabled again.
Body2D* PhysicsWorld::nearestBody(const Collider& c) const {
    for (const Transform* t = &c.object().transform(); t; t = t->parent())
        for (auto& comp : t->object().components())
            if (!comp->destroyed() && &comp->type() == &Body2D::staticType())  // Body2D is final
                if (auto* b = static_cast<Body2D*>(comp.get()); !b->dying_) return b;
    return nullptr;
}

uint64_t PhysicsWorld::hostStamp() const { return World::current().structureStamp() + bodyEdits_; }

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
    // Host and fixture state are read before clearing, because the mass needs renewing only if the
    // host really lost shapes.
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
    // ignoreCount_ lets a collider without ignored pairs skip the walk over the whole set. Each
    // erased pair also lowers the partner's count, which isPairIgnored relies on.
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
    // The flag keeps a collider from being queued twice. rebuild clears it, so one rebuilt in the
    // meantime is passed over by flushDirty.
    if (!c.registered_ || c.dirty_) return;
    c.dirty_ = true;
    dirty_.emplace_back(&c);
}

void PhysicsWorld::flushDirty() {
    // During a step or under a hold the queue is left untouched for a later call.
    if (dirty_.empty() || inStep_ || hold_ > 0) return;
    EndScope scope(*this);
    ++hold_;
    std::vector<Ref<Collider>> list;
    // Swapping leaves dirty_ empty, so colliders marked during these rebuilds wait for the next
    // flush and do not disturb the loop.
    list.swap(dirty_);
    // Expired references must go before the sort, whose comparison dereferences both sides.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Collider>& r) { return !r; }),
               list.end());
    // Ordering by instance id makes the fixtures' creation order independent of the order of the
    // edits.
    std::sort(list.begin(), list.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a->instanceId() < b->instanceId();
    });
    for (auto& r : list)
        if (Collider* c = r.get(); c && c->dirty_) rebuild(*c);
    --hold_;
}

void PhysicsWorld::clearFixtures(Collider& c) {
    if (c.fixtures_.empty()) return;
    // host_ must still be the body that carries these fixtures, so clear them before changing
    // host_ or destroying that body. DestroyFixture also resets the body's mass data, so callers
    // that keep the body call applyMass afterwards.
    b2Body* host = c.host_;
    for (b2Fixture* f : c.fixtures_) host->DestroyFixture(f);  // touching contacts end: EndContact
    c.fixtures_.clear();
    c.bodyLoops_.clear();
    c.chainMode_ = false;
}

void PhysicsWorld::releaseOwnBody(Collider& c) {
    if (!c.ownBody_) return;
    // DestroyBody frees the body's fixtures too, which would leave dangling pointers in fixtures_
    // if they were not cleared first.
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
    // Remembered before attached_ and the fixtures change, to know at the end which body has lost
    // shapes.
    Body2D* oldHost = c.attached_;
    bool hadFixtures = !c.fixtures_.empty();
    ++hold_;
    clearFixtures(c);
    // Taking the stamp now keeps sync from checking again a pose that this rebuild already uses.
    c.syncedStamp_ = c.object().transform().changeStamp();
    c.layer_ = c.object().layer();
    if (!wantsFixtures(c)) {
        releaseOwnBody(c);
        c.host_ = nullptr;
        // Marks the cached host as unknown, so the next checkPlacement searches again.
        c.hostStamp_ = ~0ull;
        --hold_;
        if (oldHost && hadFixtures && oldHost->body_) applyMass(*oldHost);
        return;
    }
    Body2D* host = nearestBody(c);
    c.attached_ = host;
    c.hostStamp_ = hostStamp();
    Affine2 toBody;
    b2Body* b2host = nullptr;
    bool staticHost = true;
    if (host) {
        releaseOwnBody(c);
        const Transform& ht = host->transform();
        toBody = objectToBody(c.object().transform(), Vec2(ht.position()), bodyAngleDegrees(ht));
        // If the body is not live, b2host stays null: the placement is recorded but no fixtures
        // are built, and bodyEnabled rebuilds the collider later.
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
            // The own body is kept across rebuilds and moved only when its pose really differs.
            b2Vec2 cur = c.ownBody_->GetPosition();
            if ((fromB2(cur) - p).sqrLength() > 1e-12f ||
                std::fabs(math::angleDiff(c.ownBody_->GetAngle() * math::kRad2Deg, deg)) > 1e-4f)
                c.ownBody_->SetTransform(toB2(p), deg * math::kDeg2Rad);
        }
        // The own body sits exactly at the object's position, so the offset comes out as zero and
        // the axes carry the scale.
        toBody = objectToBody(t, p, deg);
        b2host = c.ownBody_;
    }
    // checkPlacement compares against these values to tell whether the collider has moved relative
    // to its host.
    c.relX_ = toBody.x;
    c.relY_ = toBody.y;
    c.relT_ = toBody.t;
    c.host_ = b2host;
    if (b2host) buildFixtures(c, b2host, toBody, staticHost);
    --hold_;
    // A former host that lost shapes needs its mass renewed here; if the host is unchanged, the
    // next line does it once.
    if (oldHost && oldHost != host && hadFixtures && oldHost->body_) applyMass(*oldHost);
    if (host && host->body_ && b2host) applyMass(*host);
}

void PhysicsWorld::checkPlacement(Collider& c) {
    if (!wantsFixtures(c)) return;
    // The body above is looked for again only when the tree or the components changed since.
    const uint64_t stamp = hostStamp();
    Body2D* host = c.hostStamp_ == stamp ? c.attached_ : nearestBody(c);
    if (host != c.attached_) {
        rebuild(c);
        return;
    }
    // The search gave the same host, so the new stamp spares the next call from repeating it.
    c.hostStamp_ = stamp;
    const Transform& t = c.object().transform();
    Affine2 toBody;
    if (host) {
        const Transform& ht = host->transform();
        // With no Body2D above, the static body itself follows the object, so a plain move or turn
        // leaves the relative placement equal and the fixtures stay.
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
    // A changed placement is first offered to reshapeInPlace; a full rebuild happens only if that
    // returns false.
    if (!nearlyEqual(toBody, Affine2{c.relX_, c.relY_, c.relT_}) && !reshapeInPlace(c, toBody)) rebuild(c);
}

void PhysicsWorld::updateMaterial(Collider& c) {
    // The collider's own material comes first, then that of its body, then the defaults from the
    // settings.
    const PhysicsMaterial* m = c.material_.get();
    if (!m && c.attached_) m = c.attached_->material_.get();
    float friction = m ? m->friction() : settings_.defaultFriction;
    float bounce = m ? m->bounciness() : settings_.defaultBounciness;
    for (b2Fixture* f : c.fixtures_) {
        if (f->GetFriction() == friction && f->GetRestitution() == bounce) continue;
        f->SetFriction(friction);
        f->SetRestitution(bounce);
        // A contact stores its mixed friction and restitution when it is created, so existing
        // contacts keep the old values until they are reset.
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
    // Mirrors the fallback in updateMaterial: a body's material matters only to colliders without
    // one of their own.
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
    // Refilter has existing contacts tested again; findNew also looks for pairs that the old
    // filter kept from forming a contact.
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    c.host_->SetAwake(true);
    if (findNew) requestNewContacts(c.host_);
}

}  // namespace engine::phys
