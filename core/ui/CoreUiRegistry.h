#pragma once

namespace game {

// Registers the scene loader's, the shared views' and the pop-ups' types (and the toolkit, drawing and
// physics types their content names), and the content rule that QuitApp sits on an object of its own.
// registerCoreTypes() calls it.
void registerCoreUiTypes();

}  // namespace game
