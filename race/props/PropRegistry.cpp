#include "race/props/PropRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerPropTypes() {}

}  // namespace game
