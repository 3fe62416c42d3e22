#pragma once

#include <string>
#include <string_view>

#include "platform/input/input.h"
#include "platform/input/input_map.h"

// What game code reads of input. Every phase of a frame sees the same state (gathered at the input phase).
namespace engine::input {

int touchCount();
// By index, in the order the touches began; an index out of range logs a warning and gives a cancelled
// touch.
Touch touch(int index);

Vec2 mousePosition();
// 0 left, 1 right, 2 middle.
bool mouseButton(int button);
bool mouseButtonDown(int button);
bool mouseButtonUp(int button);
Vec2 mouseScroll();

// Went down this frame (once per press), held, went up this frame. Escape is also the phone's back key.
bool keyDown(Key k);
bool key(Key k);
bool keyUp(Key k);
const std::string& textInput();

// Axes and buttons of the input map. axisRaw is -1, 0 or 1; axis moves toward it at 3 per second (real
// time), falls back to 0 at 3 per second and snaps to 0 when the raw value reverses. An unknown name reads
// 0 with one warning.
float axisRaw(std::string_view name);
float axis(std::string_view name);
bool buttonDown(std::string_view name);
bool button(std::string_view name);
bool buttonUp(std::string_view name);

// The current engine's map (the built-in one until set).
const InputMap& inputMap();
void setInputMap(InputMap map);

}  // namespace engine::input
