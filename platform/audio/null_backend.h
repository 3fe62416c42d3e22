#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

// Silent; keeps every event for tests to assert which sounds played.
class NullAudioBackend : public AudioBackend {
   public:
    void record(const AudioEvent& e) override { events_.push_back(e); }
    void sync(const std::vector<AudioSource*>&) override {}

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

   private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
