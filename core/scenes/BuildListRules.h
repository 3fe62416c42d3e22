#pragma once

#include <string>
#include <vector>

#include "platform/data/validator.h"

namespace game {

// Adds the validator rules over the build list (once).
void registerBuildListRules();

// The developer and demo scenes of project/dev_scenes.json; report: log a broken file as a problem.
std::vector<std::string> devScenes(engine::validator::Context& ctx, bool report);

}  // namespace game
