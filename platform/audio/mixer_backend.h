#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace engine {

// The SDL_mixer backend: 44.1 kHz, 16-bit stereo, 64 channels, one channel per playing source. Null (with
// one log line per run) when no audio device opens; the game then plays on silently.
std::unique_ptr<AudioBackend> openMixerBackend();

}  // namespace engine
