#include "race/ropes/RopeRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerRopeTypes() {}

}  // namespace game
