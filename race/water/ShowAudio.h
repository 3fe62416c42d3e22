#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "race/water/Water.h"

namespace game {

// Gives a water its into-water sound only while this marker is on screen.
class ShowAudio : public engine::ComponentT<ShowAudio> {
   public:
    engine::Ref<Water> water;
    engine::ClipRef clip;

    static void declareFields(engine::Fields<ShowAudio>& f) {
        f("water", &ShowAudio::water);
        f("clip", &ShowAudio::clip);
    }

    void onVisible() override;
    void onInvisible() override;
};

}  // namespace game
