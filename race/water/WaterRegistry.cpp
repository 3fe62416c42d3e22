/*
 * Hands two enums with their value names, and six component types, to the engine's registration
 * macros; this file registers nothing until registerWaterTypes is called.
 */
#include "race/water/WaterRegistry.h"

#include "platform/data/type_registry.h"
#include "race/water/ShowAudio.h"
#include "race/water/Water.h"
#include "race/water/WaterDetector.h"
#include "race/water/WaterFull.h"
#include "race/water/WaterSmoke.h"
#include "race/water/WaterSplashRandomAudio.h"

namespace game {

void registerWaterTypes() {
    // The value names are written out by hand, so a change to either enum has to be carried over
    // here.
    ENGINE_REGISTER_ENUM(WaterType, "Animation", "Interaction");
    ENGINE_REGISTER_ENUM(WaterShape, "Rectangle", "BottomEllipse", "RightHalfBottomEllipse",
                         "LeftHalfBottomEllipse", "TopEllipse");
    ENGINE_REGISTER_COMPONENT(Water);
    ENGINE_REGISTER_COMPONENT(WaterDetector);
    ENGINE_REGISTER_COMPONENT(ShowAudio);
    ENGINE_REGISTER_COMPONENT(WaterFull);
    ENGINE_REGISTER_COMPONENT(WaterSmoke);
    ENGINE_REGISTER_COMPONENT(WaterSplashRandomAudio);
}

}  // namespace game
