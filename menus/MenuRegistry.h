#pragma once

namespace game {

// Registers every menu component (intro, title, garage, map, parents, rate, lists). Call after the race's.
void registerMenuTypes();

}  // namespace game
