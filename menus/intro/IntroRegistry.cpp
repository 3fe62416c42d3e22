#include "menus/intro/IntroRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerIntroTypes() {}

}  // namespace game
