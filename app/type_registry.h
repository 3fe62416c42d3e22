#pragma once

namespace app {

// Registers every engine and game type that scene and template files may name. Safe to call again.
void registerAllTypes();

}  // namespace app
