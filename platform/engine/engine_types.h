#pragma once

namespace engine {

// Registers every engine type that scene and template files may name (render, physics, animation, audio,
// input and UI components, records and enums). Safe to call again.
void registerEngineTypes();

}  // namespace engine
