#pragma once

namespace game {

// Adds the validator rules over the game's own scenes, those not in project/dev_scenes.json (once).
void registerGameSceneRules();

}  // namespace game
