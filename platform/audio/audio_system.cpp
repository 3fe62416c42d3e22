/*
 * Connects the sources' play state to a backend. Sources add themselves at creation and report
 * changes through record(), which passes them on immediately. Two phase hooks then run per frame:
 * one advances positions, the other gives the live sources to the backend's sync(). backend_ falls
 * back to a null backend when no other is available, so it is used without a null check.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/null_backend.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace engine {

const char* audioEventName(AudioEventKind k) {
    switch (k) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::Unpause:
            return "unpause";
    }
    return "play";
}

AudioSystem::AudioSystem() {
    Runtime& e = Runtime::current();
    if (!e.headless()) {
        std::string whyNot;
        backend_ = openMixerBackend(&whyNot);
        if (!backend_) log::warning("audio: no sound device (" + whyNot + "); playing on silently");
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    advanceHook_ = e.addPhaseHook(
        FramePhase::Input, [this] { advanceAll(); }, hook_order::kAudioAdvance);
    syncHook_ = e.addPhaseHook(
        FramePhase::Present, [this] { syncBackend(); }, hook_order::kAudioSync);
}

// Both callbacks capture this, so they are removed here if there is still a runtime holding them.
AudioSystem::~AudioSystem() {
    if (Runtime::exists()) {
        Runtime::current().removePhaseHook(advanceHook_);
        Runtime::current().removePhaseHook(syncHook_);
    }
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    backend_ = std::move(backend);
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioSystem::add(AudioSource& s) { sources_.emplace_back(&s); }

void AudioSystem::record(AudioEventKind kind, const AudioSource& s) {
    AudioEvent e;
    e.kind = kind;
    const Clock& clock = Runtime::current().clock();
    e.realTime = clock.realNowUs * 1e-6;
    e.frame = clock.frameCount;
    e.object = s.object().name();
    // A source whose clip has gone is still recorded, with an empty clip name.
    e.clip = s.playingClip() ? s.playingClip()->name() : std::string();
    e.volume = s.volume();
    e.pitch = s.pitch;
    e.loop = s.loop;
    backend_->record(e);
}

// Rebuilds the list of usable sources and compacts sources_ in place, keeping order: with a dead
// entry between two live ones, the live ones end up in slots 0 and 1 and the size becomes 2. The
// result is scratch_ itself, so the next call overwrites it.
const std::vector<AudioSource*>& AudioSystem::live() {
    scratch_.clear();
    size_t kept = 0;
    for (auto& r : sources_)
        if (AudioSource* s = r.get(); s && !s->destroyed()) {
            scratch_.push_back(s);
            sources_[kept++] = r;
        }
    sources_.resize(kept);
    return scratch_;
}

void AudioSystem::advanceAll() {
    double dt = Runtime::current().clock().realDeltaUs * 1e-6;
    for (AudioSource* s : live()) {
        if (s->advance(dt)) continue;
        // A one-shot ran out or its clip is gone. stop() comes before destroy() so the Stop event
        // is recorded first; the stop() in onDestroy then finds nothing playing.
        s->stop();
        if (s->destroyWhenDone_) destroy(&s->object());
    }
}

void AudioSystem::syncBackend() { backend_->sync(live()); }

namespace audio {

NullAudioBackend* nullBackend() {
    AudioSystem* s = AudioSystem::find();
    return s ? s->nullBackend() : nullptr;
}

SceneObject* playClipAtPoint(const ClipRef& clip, const Vec3& position, float volume) {
    if (!clip) {
        log::warning("audio: playClipAtPoint without a clip");
        return nullptr;
    }
    SceneObject* o = createObject("One shot audio");
    o->transform().setPosition(position);
    auto* s = o->add<AudioSource>();
    // Off, because play() is called below and onStart would otherwise start the sound a second
    // time.
    s->playOnStart = false;
    s->clip = clip;
    s->setVolume(volume);
    s->destroyObjectWhenDone();
    s->play();
    return o;
}

}  // namespace audio

}  // namespace engine
