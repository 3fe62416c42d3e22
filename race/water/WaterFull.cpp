/*
 * Switches a particle system and a looped sound on and off as car bodies enter and leave the
 * trigger. The particle system's own playing state decides which branch of onOverlap may run, and
 * _Car ties the stop to the car that caused the start.
 */
#include "race/water/WaterFull.h"

#include <string_view>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "race/setup/TagManager.h"

namespace game {

namespace {
bool isCarBody(std::string_view tag) { return tag == TagManager::Player || tag == TagManager::AutoPlayer; }

// The car's own renderer, or the first one below it.
bool carVisible(const engine::SceneObject& car) {
    for (engine::Renderer* r : car.getAllInChildren<engine::Renderer>(false))
        if (r->isVisible()) return true;
    // A car without renderers counts as not visible.
    return false;
}
}  // namespace

void WaterFull::onOverlap(engine::Phase phase, engine::Collider& other) {
    engine::ParticleSystem* ps = Ps.get();
    if (!ps || !isCarBody(other.object().tag())) return;
    if (phase == engine::Phase::Enter && ps->isStopped()) {
        _Car = &other.object();
        ps->play();
        // Only the sound depends on visibility; an unseen car still starts the particles.
        if (carVisible(other.object()))
            if (MgrAudio* audio = App::Audio())
                _Source = audio->PlayAudio(kLoopClip, true, 1, 1, nullptr, false);
    } else if (phase == engine::Phase::Exit && ps->isPlaying() && &other.object() == _Car.get()) {
        if (engine::AudioSource* source = _Source.get()) source->stop();
        ps->stop();
    }
}

}  // namespace game
