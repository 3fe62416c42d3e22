/*
 * Connects a joint component to the physics world, which keeps the registry and makes the Box2D
 * joint. Setters store the new value first and then call recreate(), so the rebuild reads the
 * updated fields. Enabling uses get(), which may make the world, while disabling and destruction
 * use find(), so ending a joint does not bring one up during teardown.
 */
#include "platform/physics/joint2d.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

using phys::PhysicsWorld;

void Joint2D::onCreate() {
    if (!body()) {
        log::info(typeName() + " on '" + object().name() +
                  "': the object has no Body2D; adding a dynamic one");
        object().add<Body2D>();
    }
}

void Joint2D::onEnable() { PhysicsWorld::get().jointEnabled(*this); }

void Joint2D::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->jointDisabled(*this);
}

void Joint2D::onDestroy() {
    if (auto* w = PhysicsWorld::find()) w->jointDestroyed(*this);
}

Body2D* Joint2D::body() const {
    // A body that is destroyed or already dying is passed over, so a joint cannot attach to one on
    // its way out; the first remaining Body2D wins.
    for (auto& c : object().components())
        if (!c->destroyed())
            if (auto* b = dynamic_cast<Body2D*>(c.get()); b && !b->dying_) return b;
    return nullptr;
}

void Joint2D::recreate() {
    // An unregistered joint just keeps its new values.
    if (registered_) PhysicsWorld::get().recreateJoint(*this);
}

void Joint2D::setConnectedBody(Body2D* body) {
    connected_ = body;
    recreate();
}

void Joint2D::setAnchor(Vec2 anchor) {
    if (!isFinite(anchor)) {
        log::error(typeName() + " on '" + object().name() + "': non-finite anchor ignored");
        return;
    }
    anchor_ = anchor;
    recreate();
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
    if (!isFinite(anchor)) {
        log::error(typeName() + " on '" + object().name() + "': non-finite connected anchor ignored");
        return;
    }
    connectedAnchor_ = anchor;
    recreate();
}

void Joint2D::setCollideConnected(bool on) {
    if (on == collideConnected_) return;
    collideConnected_ = on;
    recreate();
}

float Joint2D::checkedFrequency(float hz) {
    // NaN fails the comparison and infinity fails isfinite, so both end up at 0.1, as 0.05 does.
    if (hz >= 0.1f && std::isfinite(hz)) return hz;
    if (!frequencyLogged_)
        log::warning(typeName() + " on '" + object().name() + "': frequency " + std::to_string(hz) +
                     " Hz is below 0.1; using 0.1 (a zero frequency frees the joint)");
    frequencyLogged_ = true;
    return 0.1f;
}

bool Joint2D::acceptDistance(float d, float& distance, bool& autoDistance, const char* kind) {
    if (!std::isfinite(d)) {
        log::error(std::string(kind) + " on '" + object().name() + "': non-finite distance ignored");
        return false;
    }
    distance = std::max(d, kMinJointDistance);
    autoDistance = false;
    return true;
}

// The finite test must come first: std::max would hand a NaN first argument straight back. NaN
// therefore becomes 0 and then 0.005.
float Joint2D::usableDistance(float d) { return std::max(std::isfinite(d) ? d : 0.f, kMinJointDistance); }

}  // namespace engine
