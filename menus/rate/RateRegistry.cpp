#include "menus/rate/RateRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerRateTypes() {}

}  // namespace game
