#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace engine {

// Plays a clip. The play state lives here, not in the mixer: while playing and not paused the position
// advances by the real frame time times |pitch|, whatever the time scale. A one-shot stops at the clip's
// length, a loop wraps. Muted sources keep advancing.
class AudioSource : public ComponentT<AudioSource> {
   public:
    ClipRef clip;
    bool loop = false;
    float pitch = 1;
    bool mute = false;
    bool playOnStart = true;

    AudioSource();
    ~AudioSource() override;

    static void declareFields(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip);
        f("loop", &AudioSource::loop);
        f("volume", &AudioSource::volume_);
        f("pitch", &AudioSource::pitch);
        f("mute", &AudioSource::mute);
        f("playOnStart", &AudioSource::playOnStart);
    }

    // Clamped to [0, 1]; NaN gives 0.
    float volume() const;
    void setVolume(float v);

    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the playing clip, seconds.
    double time() const { return time_; }
    void setTime(double seconds);

    // Always from the beginning, also after pause(). Without a clip, on a disabled source or on an
    // inactive object the source stays silent.
    void play();
    void pause();
    void unpause();
    void stop();

    // The clip being played (play() takes `clip`; changing `clip` later waits for the next play()).
    const ClipRef& playingClip() const { return playingClip_; }
    // Bumped by play() and by setTime(), so a backend knows to restart its sound.
    uint64_t playSerial() const { return playSerial_; }
    // Destroys the object once the sound ends (one-shots made by playClipAtPoint).
    void destroyObjectWhenDone() { destroyWhenDone_ = true; }

    // Sources on active objects of every loaded scene, kept ones included, in listing order.
    static std::vector<AudioSource*> allActive();

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

   private:
    friend class AudioSystem;
    // Moves the position on by dt of real time; false when a one-shot ran out.
    bool advance(double realDt);

    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    ClipRef playingClip_;
    uint64_t playSerial_ = 0;
    bool destroyWhenDone_ = false;
};

}  // namespace engine
