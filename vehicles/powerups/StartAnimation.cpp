/*
 * A coin is collected on the first overlap with a matching tag: collected_ blocks repeats while
 * the sound, the animation and the delayed destruction run.
 */
#include "vehicles/powerups/StartAnimation.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace game {

void StartAnimation::onStart() {
    // m_animator is replaced only when this object has an animator of its own; otherwise the value
    // already in the field stays.
    if (engine::Animator* a = object().get<engine::Animator>()) m_animator = a;
}

void StartAnimation::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || collected_) return;
    const engine::SceneObject& o = other.object();
    if (!o.compareTag("Player") && !o.compareTag("Wheel") && !o.compareTag("AutoPlayer") &&
        !o.compareTag("AutoWheel"))
        return;
    // This is set only after the tag test, so a touch by anything else does not use up the coin.
    collected_ = true;
    if (engine::Collider* own = object().get<engine::Collider>()) own->setEnabled(false);
    engine::Renderer* renderer = object().getInChildren<engine::Renderer>();
    if (renderer && renderer->isVisible())
        if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("coin_magic", 1.f, 1.f, false);
    if (engine::Animator* a = m_animator.get()) a->setBool("Death", true);
    // The object stays active during the delay, which gives the "Death" animation time to show.
    engine::destroy(&object(), 0.7f);
}

}  // namespace game
