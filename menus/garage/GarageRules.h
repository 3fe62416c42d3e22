#pragma once

namespace game {

// The content validator's garage rules (once per run).
void addGarageRules();

}  // namespace game
