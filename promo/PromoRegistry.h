#pragma once

namespace game {

// Registers the promotion components (button, view, top strip) with the data layer.
void registerPromoTypes();

}  // namespace game
