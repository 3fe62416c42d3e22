#pragma once

namespace engine::input {

// Registers the gesture components for scene files (once).
void registerTypes();

}  // namespace engine::input
