/*
 * Registers the map screen's six component types in a single call. A component added to the map
 * needs its own line here, and its header above, to be registered along with the others.
 */
#include "menus/map/MapRegistry.h"

#include "menus/map/LevelManager_SelectMap.h"
#include "menus/map/SelectCloud.h"
#include "menus/map/SelectMap_Button.h"
#include "menus/map/SelectMap_ClickObj.h"
#include "menus/map/SelectMap_Train.h"
#include "menus/map/SelectMap_Wind.h"
#include "platform/data/type_registry.h"

namespace game {

void registerMapTypes() {
    ENGINE_REGISTER_COMPONENT(LevelManager_SelectMap);
    ENGINE_REGISTER_COMPONENT(SelectMap_Button);
    ENGINE_REGISTER_COMPONENT(SelectMap_ClickObj);
    ENGINE_REGISTER_COMPONENT(SelectMap_Train);
    ENGINE_REGISTER_COMPONENT(SelectMap_Wind);
    ENGINE_REGISTER_COMPONENT(SelectCloud);
}

}  // namespace game
