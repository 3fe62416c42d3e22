#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

// Silent; keeps the latest events for tests to assert which sounds played. It also runs whenever the
// sound device cannot open, so the record is bounded: past kMaxEvents the older half is dropped.
class NullAudioBackend : public AudioBackend {
   public:
    static constexpr size_t kMaxEvents = 128;

    void record(const AudioEvent& e) override {
        if (events_.size() >= kMaxEvents)
            events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaxEvents / 2));
        events_.push_back(e);
    }
    void sync(const std::vector<AudioSource*>&) override {}

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

   private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
