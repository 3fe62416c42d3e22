/*
 * Plays level sounds when cars touch props, when a waterfall comes into view and when animation
 * events ask for them. Contact handlers filter by phase and by car layer or tag, check visibility,
 * draw a clip through props::PickOne and send it to MgrAudio through one of two local helpers. The
 * helpers and the stop calls do nothing while there is no audio manager, so callers need no check
 * of their own.
 */
#include "race/props/SoundTriggers.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "race/props/PropHelpers.h"
#include "race/setup/RaceHelpers.h"

namespace game {

namespace {

// Used for hits, which can follow each other quickly; named below serves sounds that are later
// stopped or looped by name.
void oneShot(const std::string& name, float volume) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio(name, volume, 1, false);
}

void named(const std::string& name, bool loop) {
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio(name, loop, 1, 1, {}, false);
}

}  // namespace

// ---- WaterBoxAudio

void WaterBoxAudio::PlayRandomHit() {
    // Tested before the draw, so a prop out of view neither picks a clip nor warns about an empty
    // list.
    if (!race::OwnRendererVisible(object())) return;
    std::string clip = props::PickOne(audios, warnedEmpty_, *this, "audios");
    if (!clip.empty()) oneShot(clip, 1);
}

// Collisions and trigger entries share this routine and its busy flag. With timer at 0.5, touches
// at 0, 0.3 and 0.6 s give hits at 0 and 0.6 s. The pause also starts when the prop is out of view
// and the hit stays silent.
engine::Routine WaterBoxAudio::Touch(int layer) {
    if (busy || (layer != 8 && layer != 9)) co_return;
    // Set before the wait, so a second contact arriving meanwhile ends at the test above.
    busy = true;
    PlayRandomHit();
    co_await engine::wait::seconds(timer);
    busy = false;
}

void WaterBoxAudio::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase == engine::Phase::Enter && collision.object) startRoutine(Touch(collision.object->layer()));
}

void WaterBoxAudio::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase == engine::Phase::Enter) startRoutine(Touch(other.object().layer()));
}

// ---- BrickAudio

void BrickAudio::PlayHit() {
    if (!race::OwnRendererVisible(object())) return;
    std::string clip = props::PickOne(Audio, warnedEmpty_, *this, "Audio");
    if (!clip.empty()) oneShot(clip, 1);
}

void BrickAudio::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !props::IsCarLayer(other.object())) return;
    PlayHit();
    // Done even if PlayHit stayed silent out of view, so the first car entry uses up the pile
    // either way.
    if (auto* own = object().get<engine::Collider>()) own->setEnabled(false);
}

// ---- zhuziAudio

void zhuziAudio::PlayHit() {
    if (!race::OwnRendererVisible(object())) return;
    std::string clip = props::PickOne(Audio, warnedEmpty_, *this, "Audio");
    if (!clip.empty()) oneShot(clip, 1);
}

// Unlike BrickAudio, the collider stays enabled, so each new entry sounds again.
void zhuziAudio::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !props::IsCarLayer(other.object())) return;
    named("touch_rocks", false);
    PlayHit();
}

// ---- CarBeDownAudio, WheelsAudio

void CarBeDownAudio::onCollide(engine::Phase phase, const engine::Collision& collision) {
    // The null test must come before the tag test, which dereferences the object.
    if (phase != engine::Phase::Enter || !collision.object || !props::IsCarTag(*collision.object)) return;
    if (!race::OwnRendererVisible(object())) return;
    std::string clip = props::PickOne(impactClips, warnedEmpty_, *this, "impactClips");
    if (!clip.empty()) oneShot(clip, 1);
}

void WheelsAudio::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase != engine::Phase::Enter || !collision.object || !props::IsCarTag(*collision.object)) return;
    if (!race::OwnRendererVisible(object())) return;
    // The draw gives 0 or 1, so half of the touches take this branch, and the return keeps it to
    // one clip per touch. Without IsReduceStone no number is drawn.
    if (IsReduceStone && engine::Random::range(0, 2) == 0) {
        oneShot(aduioname, 0.5f);
        return;
    }
    std::string clip = props::PickOne(impactClips, warnedEmpty_, *this, "impactClips");
    if (!clip.empty()) oneShot(clip, 0.5f);
}

// ---- WaterFullAudio

void WaterFullAudio::onVisible() { named("water_fall_loop", true); }

void WaterFullAudio::onInvisible() {
    if (MgrAudio* audio = App::Audio()) audio->StopAudio("water_fall_loop");
}

// ---- AE_Audio

void AE_Audio::onCreate() {
    // A renderer that is already set is kept; otherwise the one on the same object is used.
    if (!_Sprite) _Sprite = object().get<engine::SpriteRenderer>();
}

// A missing renderer counts as not visible. The flag limits the warning to one, since animation
// events can repeat often.
bool AE_Audio::Visible() {
    if (engine::SpriteRenderer* sprite = _Sprite.get()) return sprite->isVisible();
    if (!warnedSprite_) {
        warnedSprite_ = true;
        engine::log::warning("AE_Audio: '" + object().name() + "' has no sprite renderer; it plays nothing");
    }
    return false;
}

void AE_Audio::Play(std::string name) { named(name, false); }
void AE_Audio::PlayOverlapped(std::string name) { oneShot(name, 1); }

void AE_Audio::PlayIfVisible(std::string name) {
    if (Visible()) named(name, false);
}

void AE_Audio::PlayOverlappedIfVisible(std::string name) {
    if (Visible()) oneShot(name, 1);
}

void AE_Audio::Stop(std::string name) {
    if (MgrAudio* audio = App::Audio()) audio->StopAudio(name);
}

void AE_Audio::PlayLooped(std::string name) { named(name, true); }

void AE_Audio::PlayOneOfIfVisible(std::string names) {
    if (!Visible()) return;
    // Starts with one empty piece, so back() is valid from the first character and the draw below
    // always has an entry. "a b c" gives three pieces, each with a one in three chance.
    std::vector<std::string> pieces{{}};
    for (char c : names) {
        if (c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    oneShot(pieces[static_cast<size_t>(engine::Random::range(0, static_cast<int>(pieces.size())))], 1);
}

}  // namespace game
