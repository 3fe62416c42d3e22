#pragma once

namespace engine::audio {

// Registers the audio components for scene files and the .wav/.ogg loaders (once).
void registerTypes();

}  // namespace engine::audio
