#include "menus/title/TitleRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerTitleTypes() {}

}  // namespace game
