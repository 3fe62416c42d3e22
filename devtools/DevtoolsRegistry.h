#pragma once

namespace game {

// Registers the developer tools (console, panels, test aids) with the data layer.
void registerDevtoolsTypes();

}  // namespace game
