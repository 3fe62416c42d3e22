#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "race/water/Water.h"

namespace game {

// Gives each listed water its own random splash clip at creation; an empty list changes nothing.
class WaterSplashRandomAudio : public engine::ComponentT<WaterSplashRandomAudio> {
   public:
    std::vector<engine::ClipRef> watersplashaudios;
    std::vector<engine::Ref<Water>> waters;

    static void declareFields(engine::Fields<WaterSplashRandomAudio>& f) {
        f("watersplashaudios", &WaterSplashRandomAudio::watersplashaudios);
        f("waters", &WaterSplashRandomAudio::waters);
    }

    void onCreate() override;
};

}  // namespace game
