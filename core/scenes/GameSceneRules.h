#pragma once

namespace game {

// Adds the validator rules over the scenes (once): no stand-in button anywhere, and in the game's own scenes
// (those not in project/dev_scenes.json) the back-key handler, the cameras and the UI root.
void registerGameSceneRules();

}  // namespace game
