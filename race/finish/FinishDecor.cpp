/*
 * Runs the decorations near the finish: fireworks set off by passing cars, and balloons that pop
 * when touched. A balloon can be popped through a trigger or a collision, and both ways go through
 * Pop, where IsPlay blocks a second pop. After a trigger pop the balloon object stays and EndGift
 * can re-arm it; after a collision pop it is destroyed.
 */
#include "race/finish/FinishDecor.h"

#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"

namespace game {

namespace {
// Wheels count here, so a balloon pops on whichever part touches it first. The fireworks test the
// body tags alone.
bool isCarPart(std::string_view tag) {
    return tag == TagManager::Player || tag == TagManager::Wheel || tag == TagManager::AutoPlayer ||
           tag == TagManager::AutoWheel;
}
void setOwnSpriteShown(engine::SceneObject& o, bool shown) {
    if (auto* sprite = o.get<engine::SpriteRenderer>()) sprite->setEnabled(shown);
}
}  // namespace

void FinallyParticleUse::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter) return;
    fireworks = object().getInChildren<engine::ParticleSystem>();
    const std::string& tag = other.object().tag();
    if (tag != TagManager::Player && tag != TagManager::AutoPlayer) return;
    engine::ParticleSystem* ps = fireworks.get();
    // Fireworks still playing are left to finish, so a second car close behind neither restarts
    // them nor repeats the sound.
    if (!ps || !ps->isStopped()) return;
    ps->play();
    if (race::OwnRendererVisible(object())) race::PlayRandomMultAudio(audios);
}

void QiqiuPS::onStart() {
    if (!popParticles) popParticles = object().getInChildren<engine::ParticleSystem>(true);
    // A list that is already filled is kept; the search through the children is just the fallback.
    if (swayTweens.empty())
        for (auto* tween : object().getAllInChildren<engine::RotationTween>(true))
            swayTweens.push_back(tween);
}

void QiqiuPS::PlayPopSound() {
    if (race::OwnRendererVisible(object())) race::PlayRandomMultAudio(audios);
}

void QiqiuPS::StopPopEmission() {
    if (engine::ParticleSystem* ps = popParticles.get()) ps->emission.enabled = false;
}

void QiqiuPS::Rearm() {
    setOwnSpriteShown(object(), true);
    IsPlay = false;
}

bool QiqiuPS::Pop(const engine::SceneObject& by) {
    // Claims the balloon before any effect starts: a body and a wheel touching in the same frame
    // give one pop and one sound.
    if (IsPlay || !isCarPart(by.tag())) return false;
    IsPlay = true;
    PlayPopSound();
    setOwnSpriteShown(object(), false);
    return true;
}

void QiqiuPS::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !Pop(other.object())) return;
    if (engine::ParticleSystem* ps = popParticles.get()) ps->play();
    // The delayed call may outlive the balloon, so it holds a Ref and does nothing when the
    // balloon is gone.
    engine::Ref<QiqiuPS> self = this;
    race::DelayCall(0.5f, [self] {
        if (QiqiuPS* balloon = self.get()) balloon->StopPopEmission();
    });
    if (auto* sway = object().get<engine::RotationTween>()) sway->setEnabled(false);
}

void QiqiuPS::onCollide(engine::Phase phase, const engine::Collision& collision) {
    engine::SceneObject* other = collision.object.get();
    if (phase != engine::Phase::Enter || !other || !Pop(*other)) return;
    // The colliders go off at once, so the popped balloon does not block cars during the second it
    // still exists.
    race::SetOwnCollidersEnabled(object(), false);
    if (engine::ParticleSystem* ps = popParticles.get()) ps->play();
    // The one-second delay leaves the particles time to show, as they may sit on a child of this
    // object.
    engine::destroy(&object(), 1);
}

void QiqiuPS::onVisible() {
    for (auto& ref : swayTweens)
        if (engine::RotationTween* tween = ref.get()) {
            // Sway starts over from its beginning each time the balloon comes into view, then
            // stops again in onInvisible to save work off screen.
            tween->resetToBeginning();
            tween->setEnabled(true);
        }
}

void QiqiuPS::onInvisible() {
    for (auto& ref : swayTweens)
        if (engine::RotationTween* tween = ref.get()) tween->setEnabled(false);
}

void EndGift::onInvisible() {
    // Re-arming happens out of view, so the sprites do not reappear in front of the player.
    for (auto& ref : EndGiftGms)
        if (QiqiuPS* balloon = ref.get()) balloon->Rearm();
}

}  // namespace game
