/*
 * Hands the five title components to the type registry, one explicit line for each; a component
 * added to the title needs its own line in registerTitleTypes.
 */
#include "menus/title/TitleRegistry.h"

#include "menus/title/MapMoveTrigger.h"
#include "menus/title/StartButtonClick.h"
#include "menus/title/TitleCloud.h"
#include "menus/title/TitleManager.h"
#include "menus/title/TruckCloudMove.h"
#include "platform/data/type_registry.h"

namespace game {

void registerTitleTypes() {
    ENGINE_REGISTER_COMPONENT(TitleManager);
    ENGINE_REGISTER_COMPONENT(MapMoveTrigger);
    ENGINE_REGISTER_COMPONENT(StartButtonClick);
    ENGINE_REGISTER_COMPONENT(TitleCloud);
    ENGINE_REGISTER_COMPONENT(TruckCloudMove);
}

}  // namespace game
