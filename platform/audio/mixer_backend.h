#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace engine {

// The SDL_mixer backend: 44.1 kHz, 16-bit stereo, 64 channels, one channel per playing source. Null, with
// the reason in whyNot when given, when no audio device opens; the caller logs it and plays on silently.
std::unique_ptr<AudioBackend> openMixerBackend(std::string* whyNot = nullptr);

}  // namespace engine
