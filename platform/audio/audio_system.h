#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/time/runtime.h"

namespace engine {

class AudioSource;
class NullAudioBackend;
class SceneObject;

// The current engine's sounds: advances every playing source at the start of each frame (input phase) by
// the real frame time and hands the state to the backend at the end of the frame. Headless engines use the
// null backend; windowed ones the mixer, falling back to the null backend when no device opens.
class AudioSystem {
   public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& current() { return Runtime::current().service<AudioSystem>(); }
    static AudioSystem* find() {
        return Runtime::exists() ? Runtime::current().findService<AudioSystem>() : nullptr;
    }

    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The recording backend, or null while another one plays.
    NullAudioBackend* nullBackend();

    void add(AudioSource& s);
    // Audio sources alive in the process (those on prototypes included).
    static int64_t liveSources();
    void record(AudioEventKind kind, const AudioSource& s);

   private:
    void advanceAll();
    void syncBackend();
    const std::vector<AudioSource*>& live();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<AudioSource*> scratch_;
    Runtime::HookToken advanceHook_ = 0, syncHook_ = 0;
};

namespace audio {
// The current engine's recording backend (headless and tests), or null.
NullAudioBackend* nullBackend();
// A temporary object at position with a source playing clip once; destroyed when the sound ends.
SceneObject* playClipAtPoint(const ClipRef& clip, const Vec3& position, float volume = 1);
}  // namespace audio

}  // namespace engine
