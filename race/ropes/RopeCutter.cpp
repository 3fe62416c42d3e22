/*
 * Moves a trail object with the held pointer and cuts the rope link whose collider it leaves.
 * onFrame sets the position and the cutting flag; onOverlap then checks the limits and cuts, so
 * nothing is cut while the pointer is up. Each cut or refusal by the per-rope limit starts a pause
 * of 0.2 seconds.
 */
#include "race/ropes/RopeCutter.h"

#include "platform/base/log.h"
#include "platform/input/input_query.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/ropes/RopeEffects.h"
#include "race/ropes/UseLineRenderer.h"

namespace game {

namespace {
float now() { return static_cast<float>(engine::Time::timeSinceStart()); }
}  // namespace

void RopeCutter::onCreate() {
    camera_ = engine::Camera::main();
    audio_ = object().get<engine::AudioSource>();
    trail_ = object().get<engine::TrailRenderer>();
    if (engine::TrailRenderer* t = trail_.get()) trailTime = t->time;
    // Without a limit cutCount does not rise, so a maximum one above it is not reached.
    if (!limitCutCount) maxCutCount = cutCount + 1;
}

void RopeCutter::onFrame() {
    bool down = useTouch ? engine::input::touchCount() > 0 : engine::input::mouseButton(0);
    engine::TrailRenderer* trail = trail_.get();
    if (!down) {
        cutting = false;
        if (trail) trail->time = 0;
        releaseTime = now();
        return;
    }
    if (!camera_) camera_ = engine::Camera::main();
    engine::Camera* cam = camera_.get();
    if (!cam) {
        if (!noCameraLogged_) engine::log::warning("RopeCutter: no main camera; nothing is cut");
        noCameraLogged_ = true;
        return;
    }
    engine::Vec2 p = useTouch ? engine::input::touch(0).position : engine::input::mousePosition();
    float depth = -cam->transform().position().z;
    engine::Vec3 w = cam->screenToWorldPoint({p.x, p.y, depth});
    transform().setPosition({w.x, w.y, -1});
    cutting = true;
    // The trail gets its length back only after the pointer has been held for 0.05 seconds, so the
    // jump to a new press point leaves no streak.
    if (trail && now() - releaseTime > 0.05f) trail->time = trailTime;
}

void RopeCutter::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Exit) return;
    const float t = now();
    engine::SceneObject& link = other.object();
    engine::Transform* parent = link.transform().parent();
    // The end links of a built rope and links already cut are triggers, so the trigger test leaves
    // them out.
    if (!(t - lastCutTime > 0.2f) || other.isTrigger() || cutCount >= maxCutCount || !cutting || !parent ||
        !link.compareTag("rope2D") || !link.get<engine::HingeJoint>())
        return;
    if (limitCutPerObject) {
        int64_t key = parent->object().instanceId();
        auto it = cutsPerRope.find(key);
        if (maxCutPerObject <= 0) {
            cutAllowed = false;
        } else if (it != cutsPerRope.end()) {
            // The map holds the cuts made minus one. With a maximum of 2, the first cut stores 0,
            // the second finds 0 below 1 and stores 1, and the third finds 1 and is refused.
            cutAllowed = it->second < maxCutPerObject - 1;
            if (cutAllowed) ++it->second;
        } else {
            cutsPerRope[key] = 0;
            cutAllowed = true;
        }
        if (!cutAllowed) {
            lastCutTime = t;
            return;
        }
    }
    if (engine::AudioSource* source = audio_.get(); source && !source->isPlaying()) {
        source->clip = cutSound;
        source->play();
    }
    CutLink(link);
    SpawnEffect(cutFX, link.transform().position());
    if (auto* line = parent->object().get<UseLineRenderer>()) line->SplitAt(link.name(), newMatPerChunk);
    if (limitCutCount) ++cutCount;
    lastCutTime = t;
}

}  // namespace game
