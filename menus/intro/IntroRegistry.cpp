/*
 * Makes the two intro components known to the type registry through one call, registerIntroTypes.
 */
#include "menus/intro/IntroRegistry.h"

#include "menus/intro/SplashScreen.h"
#include "menus/intro/StartSceneControl.h"
#include "platform/data/type_registry.h"

namespace game {

void registerIntroTypes() {
    ENGINE_REGISTER_COMPONENT(SplashScreen);
    ENGINE_REGISTER_COMPONENT(StartSceneControl);
}

}  // namespace game
