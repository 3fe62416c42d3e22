#pragma once

namespace game {

// Registers the title scene components with the data layer.
void registerTitleTypes();

}  // namespace game
