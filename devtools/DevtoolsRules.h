#pragma once

namespace game {

// The content validator's rule: in the game's scenes (the build list less content/project/dev_scenes.json)
// every developer component but QuickTest sits under a DebugOnly object.
void addDevtoolsRule();

}  // namespace game
