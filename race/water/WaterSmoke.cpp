/*
 * Plays a short effect when a car part enters: tween, particles and sound, then a delayed call
 * that allows the next one. _Armed is the gate between them: onOverlap clears it, and the timer
 * sets it again through Rearm.
 */
#include "race/water/WaterSmoke.h"

#include <string_view>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/position_tween.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"

namespace game {

namespace {
bool isCarPart(std::string_view tag) {
    return tag == TagManager::Wheel || tag == TagManager::Player || tag == TagManager::AutoWheel ||
           tag == TagManager::AutoPlayer;
}
}  // namespace

void WaterSmoke::onCreate() {
    _Tween = object().get<engine::PositionTween>();
    _Particles = object().getInChildren<engine::ParticleSystem>(true);
}

void WaterSmoke::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !_Armed || !isCarPart(other.object().tag())) return;
    // Cleared at once, so the car's other wheels, entering moments later, do not restart the
    // effect.
    _Armed = false;
    if (engine::PositionTween* tween = _Tween.get()) tween->playForward();
    if (engine::ParticleSystem* ps = _Particles.get()) ps->play();
    race::PlayAudio("release_air");
    // The callback keeps a Ref and checks it when it fires, as the vent may be gone by then.
    engine::Ref<WaterSmoke> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            kRearmSeconds,
            [self] {
                if (WaterSmoke* smoke = self.get()) smoke->Rearm();
            },
            false);
}

}  // namespace game
