/*
 * Keeps the play state of a source: play, pause, unpause and stop change the flags and report real
 * changes to the audio system, which calls advance once per frame. The position comes from clip
 * length, pitch and frame time, so it moves the same way with a silent backend. playSerial_
 * changes when a backend must start its sound anew. Disabling or destroying a source goes through
 * stop().
 */
#include "platform/audio/audio_source.h"

#include <atomic>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene/world.h"

namespace engine {

// Clamped on reading too, since declareFields exposes volume_ directly and a value set that way
// bypasses setVolume.
float AudioSource::volume() const { return math::clamp01(volume_); }
void AudioSource::setVolume(float v) { volume_ = math::clamp01(v); }

void AudioSource::setTime(double seconds) {
    double length = playingClip_ ? playingClip_->length() : (clip ? clip->length() : 0);
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // With no clip at all the length is 0, so the position becomes 0.
    time_ = seconds > length ? length : seconds;
    ++playSerial_;
}

void AudioSource::play() {
    if (!clip) return;
    if (!enabled()) {
        log::warning("audio: " + object().name() + " cannot play: its source is disabled");
        return;
    }
    if (!object().isActiveInTree() || object().isPrototype()) return;
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playSerial_;
    AudioSystem::current().record(AudioEventKind::Play, *this);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (auto* s = AudioSystem::find()) s->record(AudioEventKind::Pause, *this);
}

void AudioSource::unpause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (auto* s = AudioSystem::find()) s->record(AudioEventKind::Unpause, *this);
}

void AudioSource::stop() {
    if (!playing_) return;
    // playingClip_ stays set, so the Stop event can still name the clip.
    playing_ = paused_ = false;
    time_ = 0;
    if (auto* s = AudioSystem::find()) s->record(AudioEventKind::Stop, *this);
}

bool AudioSource::advance(double realDt) {
    if (!playing_ || paused_) return true;
    if (!playingClip_) return false;  // its bundle was unloaded
    double length = playingClip_->length();
    // Negative pitch moves the position forward as well: at pitch -2 a 0.1 s frame adds 0.2 s.
    time_ += realDt * std::fabs(static_cast<double>(pitch));
    if (time_ + 1e-9 < length) return true;  // tolerates rounding of summed frame times
    if (loop && length > 0) {
        // Keeps the overshoot: 2.3 s in a 2 s loop becomes 0.3 s.
        time_ = std::fmod(time_, length);
        return true;
    }
    return false;
}

std::vector<AudioSource*> AudioSource::allActive() { return World::current().findAll<AudioSource>(); }

namespace {
std::atomic<int64_t> gLiveSources{0};
}  // namespace

AudioSource::AudioSource() { gLiveSources.fetch_add(1, std::memory_order_relaxed); }
AudioSource::~AudioSource() { gLiveSources.fetch_sub(1, std::memory_order_relaxed); }
int64_t AudioSystem::liveSources() { return gLiveSources.load(std::memory_order_relaxed); }

void AudioSource::onCreate() { AudioSystem::current().add(*this); }

void AudioSource::onStart() {
    if (playOnStart) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace engine
