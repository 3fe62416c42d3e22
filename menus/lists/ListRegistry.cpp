#include "menus/lists/ListRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerListTypes() {}

}  // namespace game
