#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

enum class AudioEventKind { Play, Stop, Pause, Unpause };

const char* audioEventName(AudioEventKind k);

// One change of a source's play state, as it happened.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    double realTime = 0;  // seconds since the engine started, real clock
    int64_t frame = 0;
    std::string object;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

// Where sounds go. The engine keeps the play state; a backend mirrors it.
class AudioBackend {
   public:
    virtual ~AudioBackend() = default;
    // Every play, stop, pause and unpause, when it happens.
    virtual void record(const AudioEvent&) {}
    // Once per frame, after everything that frame could change: the live sources, in creation order.
    virtual void sync(const std::vector<AudioSource*>& sources) = 0;
};

}  // namespace engine
