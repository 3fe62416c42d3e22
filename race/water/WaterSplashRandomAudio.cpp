/*
 * Writes one random clip into _SplashAudio of each listed water that resolves, with a separate
 * draw per water, so two waters can share a clip.
 */
#include "race/water/WaterSplashRandomAudio.h"

#include "platform/base/random.h"
#include "race/water/Water.h"

namespace game {

void WaterSplashRandomAudio::onCreate() {
    if (watersplashaudios.empty()) return;
    const int count = static_cast<int>(watersplashaudios.size());
    for (auto& ref : waters)
        if (Water* water = ref.get())
            water->_SplashAudio = watersplashaudios[static_cast<size_t>(engine::Random::range(0, count))];
}

}  // namespace game
