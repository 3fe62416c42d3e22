#include "menus/garage/GarageRules.h"

namespace game {

void addGarageRules() {}

}  // namespace game
