/*
 * Sets a water's entry sound as this object becomes visible and clears it afterwards; an unset
 * water is skipped.
 */
#include "race/water/ShowAudio.h"

#include "race/water/Water.h"

namespace game {

void ShowAudio::onVisible() {
    if (Water* w = water.get()) w->_IntoWaterAudio = clip;
}

void ShowAudio::onInvisible() {
    if (Water* w = water.get()) w->_IntoWaterAudio = {};
}

}  // namespace game
