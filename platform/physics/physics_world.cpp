/*
 * Holds the engine's Box2D world from the constructor, which installs the contact callbacks and
 * the physics phase hook, to the destructor, which removes them. Settings changes are stored first
 * and then pushed into Box2D and the registered components, so anything re-evaluated sees the new
 * values. Other code reaches the instance through get() or find(), as a Runtime service.
 */
#include "platform/physics/physics_world.h"

#include "platform/base/log.h"
#include "platform/data/layer_mask.h"
#include "platform/scene/transform.h"
#include "platform/time/runtime.h"

// The physics service: its lifetime, the changes deferred while Box2D steps, and the settings. Bodies,
// colliders, joints, ignored pairs and the fixed step are in physics_world_*.cpp.

namespace engine::phys {

float bodyAngleDegrees(const Transform& t) { return t.rotation().eulerZ(); }

// The smaller id goes first, so both argument orders give one key: ids 7 and 3 become {3, 7}
// either way.
PairKey pairKey(const Collider& x, const Collider& y) {
    return x.instanceId() < y.instanceId() ? PairKey{x.instanceId(), y.instanceId()}
                                           : PairKey{y.instanceId(), x.instanceId()};
}

void PhysicsWorld::publishLayerNames() const {
    for (int i = 0; i < kLayerCount; ++i) layers::setName(i, settings_.layerNames[i]);
}

// world_ reads settings_, which works because settings_ is declared before it in the class.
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
    // The hook captures this, so it must go before the object does; the Runtime itself may already
    // be gone.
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
    // Only a passed call records its time, so calls at 0, 0.6 and 1.1 s pass, are held back, and
    // pass. Without a Runtime the time stays 0, so a key passes at most once.
    double now = Runtime::exists() ? Runtime::current().clock().realNowUs * 1e-6 : 0;
    auto it = lastWarning_.find(key);
    if (it != lastWarning_.end() && now - it->second < 1.0) return true;
    lastWarning_[key] = now;
    return false;
}

void PhysicsWorld::runDeferred() {
    while (!deferred_.empty()) {
        // The batch is moved out before it runs, because a callable may defer further work and
        // grow deferred_ during the loop. The outer loop then picks up those additions.
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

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
    // Box2D does not integrate sleeping bodies, so they would ignore the new gravity until
    // something woke them.
    for (auto& [id, b] : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    // The range test has to precede the equality test: layersCollide() answers false for layer 40,
    // so switching such a pair off would otherwise return without a log line.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        settings_.setLayersCollide(a, b, collide);  // logs
        return;
    }
    if (settings_.layersCollide(a, b) == collide) return;
    settings_.setLayersCollide(a, b, collide);
    // Only colliders on one of the two layers can be affected, so the others are left alone.
    for (auto& [id, c] : colliders_)
        if (c->layer_ == a || c->layer_ == b) refilter(*c, collide);
}

}  // namespace engine::phys
