/*
 * Registers the menu component types by calling the registration functions of seven menu groups,
 * from intro to lists; a new group needs its own call here.
 */
#include "menus/MenuRegistry.h"

#include "menus/garage/GarageRegistry.h"
#include "menus/intro/IntroRegistry.h"
#include "menus/lists/ListRegistry.h"
#include "menus/map/MapRegistry.h"
#include "menus/parents/ParentsRegistry.h"
#include "menus/rate/RateRegistry.h"
#include "menus/title/TitleRegistry.h"

namespace game {

void registerMenuTypes() {
    registerIntroTypes();
    registerTitleTypes();
    registerGarageTypes();
    registerMapTypes();
    registerParentsTypes();
    registerRateTypes();
    registerListTypes();
}

}  // namespace game
