#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace engine {

class Input;

// The game window over SDL2 (resizable, at least 640x360) with its renderer: accelerated with vsync, or the
// software renderer as fallback (or when asked). Window events become input events through the input layer
// (the left mouse button also acts as a touch, so the mouse is the finger). Resizes update the screen size; a
// minimised window skips rendering.
class Window {
   public:
    static constexpr int kMinWidth = 640, kMinHeight = 360;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with a log line) when no display can be opened. Needs a running engine (the renderer is its).
    bool open(const std::string& title, int width, int height, bool softwareRenderer = false);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    // Pumps window events into input; returns false once the window was closed.
    bool pumpEvents(Input& input);
    SDL_Window* sdl() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    bool minimised() const { return minimised_; }

    // Raised when the size or the mode changes (and once when opened): pixels and the fullscreen flag. The
    // settings store writes the screen keys from it.
    std::function<void(int width, int height, bool fullscreen)> screenChanged;

    // Whether a display is reachable at all (DISPLAY / WAYLAND_DISPLAY, or a non-desktop SDL driver).
    static bool displayAvailable();

   private:
    void refreshSize();
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool minimised_ = false;
};

}  // namespace engine
