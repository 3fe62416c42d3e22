#include "race/water/WaterRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerWaterTypes() {}

}  // namespace game
