// The value tween on an audio source's volume.
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"

namespace engine {

Tween Tween::volume(AudioSource* source, float end, float duration) {
    if (!source) {
        log::error("Tween refused: volume on an empty audio source");
        return {};
    }
    // Both functions can run long after this call, so they hold a Ref instead of the raw pointer;
    // once it is empty, reading gives 0 and writing does nothing.
    Ref<AudioSource> ref(source);
    return to(std::function<float()>([ref] { return ref ? ref->volume() : 0.f; }),
              std::function<void(float)>([ref](float v) {
                  if (AudioSource* s = ref.get()) s->setVolume(v);
              }),
              end, duration)
        .guardWith(source);
}

}  // namespace engine
