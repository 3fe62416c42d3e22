#pragma once

namespace game {

// Adds the validator rules over the build list and the game's scenes (once).
void registerBuildListRules();

}  // namespace game
