/*
 * Finds the parent's water once, at creation, then turns a collider's Enter or Exit into a Splash
 * at this segment's local x with the speed and direction of the body that crossed it.
 */
#include "race/water/WaterDetector.h"

#include "platform/base/log.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "race/water/Water.h"

namespace game {

void WaterDetector::onCreate() {
    engine::Transform* parent = transform().parent();
    if (parent) _Water = parent->object().get<Water>();
    if (!_Water)
        engine::log::warning("WaterDetector on " + object().name() + ": no water on its parent; inert");
}

void WaterDetector::onOverlap(engine::Phase phase, engine::Collider& other) {
    // Stay is left out, or a body resting in the trigger would splash again and again.
    if (phase == engine::Phase::Stay) return;
    Water* water = _Water.get();
    if (!water) return;
    auto* body = other.object().get<engine::Body2D>();
    if (!body) return;
    water->Splash(transform().localPosition().x, body->velocity());
}

}  // namespace game
