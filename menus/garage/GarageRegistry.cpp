#include "menus/garage/GarageRegistry.h"

#include "menus/garage/NextCarButton.h"
#include "menus/garage/RaceSceneButton.h"
#include "platform/data/type_registry.h"

namespace game {

void registerGarageTypes() {
    ENGINE_REGISTER_COMPONENT(RaceSceneButton);
    ENGINE_REGISTER_COMPONENT(NextCarButton);
}

}  // namespace game
