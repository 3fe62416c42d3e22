#include "race/scenery/SceneryRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerSceneryTypes() {}

}  // namespace game
