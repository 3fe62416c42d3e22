#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace engine::screen {

struct ResolutionCall {
    int width = 0, height = 0;
    bool fullscreen = false;
    bool operator==(const ResolutionCall&) const = default;
};

// Resizes the game window (fullscreen or windowed) and the screen fact with it. Without a window
// (headless) the call is recorded and the size changes. Sizes below 1 are refused with an error.
bool setResolution(int width, int height, bool fullscreen, std::string* error = nullptr);
// The calls of the current engine, in order (tests).
const std::vector<ResolutionCall>& resolutionCalls();

// The window the screen follows: setResolution resizes it, and the screen fact takes its drawable size in
// pixels now and on every followWindow() (the window calls it on size changes). Null detaches.
void attachWindow(SDL_Window* window);
void followWindow();

}  // namespace engine::screen
