#include "menus/map/MapRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerMapTypes() {}

}  // namespace game
