/*
 * Makes the four rate components and the AniType enum known to the type registry; a further type
 * needs a line of its own in registerRateTypes.
 */
#include "menus/rate/RateRegistry.h"

#include "menus/rate/AppleRateView.h"
#include "menus/rate/CenterRate.h"
#include "menus/rate/GoogleRateInApp.h"
#include "menus/rate/Rate.h"
#include "platform/data/type_registry.h"

namespace game {

void registerRateTypes() {
    ENGINE_REGISTER_ENUM(AniType, "Handsome", "Kiss", "laugh", "playful", "shy", "sleep");
    ENGINE_REGISTER_COMPONENT(Rate);
    ENGINE_REGISTER_COMPONENT(CenterRate);
    ENGINE_REGISTER_COMPONENT(GoogleRateInApp);
    ENGINE_REGISTER_COMPONENT(AppleRateView);
}

}  // namespace game
