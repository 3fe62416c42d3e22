#pragma once

namespace game {

// Registers the logo and intro components with the data layer.
void registerIntroTypes();

}  // namespace game
