/*
 * Makes audio sources and clips known to the type registry and resource store; a process-wide flag
 * makes repeated calls harmless.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/type_registry.h"

namespace engine::audio {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponentType(AudioSource::staticType());
    AudioClip::registerLoader();
}

}  // namespace engine::audio
