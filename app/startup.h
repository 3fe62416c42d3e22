#pragma once

#include "app/options.h"
#include "platform/engine/engine.h"

namespace app {

// Engine options from the command line.
engine::EngineOptions engineOptions(const Options& opt, bool headless);
// Everything between a new engine and its first frame: types, project settings, input, first scene.
bool startGame(const Options& opt);

}  // namespace app
