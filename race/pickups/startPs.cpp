/*
 * Runs a pickup from touch to removal. onOverlap hides the sprites but keeps the object alive,
 * because FlyStarsToPlayer runs on it and destroys it at the end. That routine makes the stars,
 * widens their ring once per physics step, then moves them to the target until starsLeft reaches
 * 0. onStart must come first, as it sets starCount and brings both speeds above 0, without which
 * the two loops could fail to end.
 */
#include "race/pickups/startPs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/tools/SpriteAnimation.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"

namespace game {

namespace {
template <class T>
void useDefaultWhenNotPositive(T& value, T fallback, const char* name) {
    if (value > 0) return;
    engine::log::error(std::string("startPs: ") + name + " " + std::to_string(value) +
                       " is not above 0; using " + std::to_string(fallback));
    value = fallback;
}
}  // namespace

void startPs::onStart() {
    useDefaultWhenNotPositive<int32_t>(changeAngle, 15, "changeAngle");
    useDefaultWhenNotPositive<float>(OutSmooth, 20, "OutSmooth");
    useDefaultWhenNotPositive<float>(InSmooth, 20, "InSmooth");
    // Whole division: 15 gives 24 stars, while 50 gives 7 and leaves a gap of 60 degrees. A
    // changeAngle of 0 would divide by zero, so the default must be in place by now.
    starCount = 360 / changeAngle;
    engine::SceneObject* parent = engine::findByName(kStarsParent);
    if (!parent) parent = engine::createObject(kStarsParent);
    starsParent = parent;
}

void startPs::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || collected || !race::IsPlayerTag(other.object().tag())) return;
    // Set before the routine starts, so a second entry cannot start another burst.
    collected = true;
    engine::SceneObject* target = engine::findWithTag(TagManager::Player);
    race::SetSpritesShown(object(), false);
    startRoutine(FlyStarsToPlayer(target));
}

void startPs::MakeStars() {
    engine::SceneObject* model = circleModel.get();
    if (!model) {
        engine::log::error("startPs: no circleModel; no stars");
        return;
    }
    engine::Vec3 here = transform().position();
    for (int i = 0; i < starCount; ++i) {
        engine::SceneObject* star = engine::instantiate(model);
        if (!star) continue;
        race::SetSpritesShown(*star, true);
        if (auto* frames = star->get<SpriteAnimation>()) frames->setEnabled(false);
        for (auto* collider : star->getAll<engine::Collider>()) engine::destroyNow(collider);
        if (engine::SceneObject* parent = starsParent.get())
            star->transform().setParent(&parent->transform(), true);
        star->transform().setLocalScale({0.3f, 0.3f, 1});
        star->transform().setPosition({here.x, here.y, 0});
        startTs.push_back(star);
    }
}

void startPs::DestroyStars() {
    for (auto& star : startTs)
        if (star) engine::destroy(star.get());
    startTs.clear();
}

engine::Routine startPs::FlyStarsToPlayer(engine::Ref<engine::SceneObject> target) {
    const float dt = static_cast<float>(engine::Time::fixedStep());
    MakeStars();
    // Counts the copies really made, not starCount; with no circleModel it is 0 and the pickup is
    // removed without a flight.
    starsLeft = static_cast<int32_t>(startTs.size());
    for (;;) {
        engine::Vec3 c = circleModel ? circleModel->transform().position() : transform().position();
        for (auto& star : startTs) {
            float theta = currentAngle * std::numbers::pi_v<float> / 180.f;
            if (star)
                star->transform().setPosition(
                    {c.x + currentRadius * std::cos(theta), c.y + currentRadius * std::sin(theta), 0});
            // The angle is carried on from step to step: 24 stars at 15 degrees add 360, so each
            // keeps its place, while 7 at 50 add 350 and turn the ring by -10 degrees a step.
            currentAngle += static_cast<float>(changeAngle);
        }
        spreadTime += dt;
        // With OutSmooth and MaxRadious at 20 the radius comes within 0.1 of its limit after about
        // 1 s.
        currentRadius = std::min(spreadTime * OutSmooth, MaxRadious);
        if (std::fabs(currentRadius - MaxRadious) <= 0.1f) break;
        co_await engine::wait::nextPhysicsStep();
    }
    co_await engine::wait::seconds(0.1);
    const float stepLength = 2 * InSmooth * dt;
    for (;;) {
        engine::SceneObject* goal = target.get();
        if (!goal) {
            // An empty target means none was found at the touch; the warning is for one that
            // vanished since.
            if (!target.empty()) engine::log::warning("startPs: the stars' target is gone");
            DestroyStars();
            engine::destroy(&object());
            co_return;
        }
        engine::Vec3 t = goal->transform().position();
        for (auto& ref : startTs) {
            engine::SceneObject* star = ref.get();
            if (!star) continue;
            engine::Vec3 p = star->transform().position();
            engine::Vec3 d = t - p;
            float distance = d.length();
            // Landing on the target when it is within one step avoids overshoot and a division by
            // 0. InSmooth 20 with a 0.02 s step gives 0.8 units a step.
            p = distance <= stepLength ? t : p + d * (stepLength / distance);
            star->transform().setPosition(p);
            // Arrival is judged in x and y alone, and isActiveSelf keeps a star that has arrived
            // from being counted twice.
            float planar = engine::Vec2(t.x - p.x, t.y - p.y).length();
            if (planar <= 0.1f && star->isActiveSelf()) {
                star->setActive(false);
                --starsLeft;
            }
        }
        if (starsLeft < 1) {
            DestroyStars();
            engine::destroy(&object());
            co_return;
        }
        co_await engine::wait::nextPhysicsStep();
    }
}

}  // namespace game
