#include "promo/PromoRegistry.h"

#include "platform/data/type_registry.h"

namespace game {

void registerPromoTypes() {}

}  // namespace game
