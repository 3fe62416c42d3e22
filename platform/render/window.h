#pragma once

#include <string>

struct SDL_Window;

namespace engine {

class Input;

// The game window over SDL2. Window events become input events (the left mouse button also acts
// as touch 0, so the mouse is the finger).
class Window {
   public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with a log line) when no display can be opened.
    bool open(const std::string& title, int width, int height);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    // Pumps window events into input; returns false once the window was closed.
    bool pumpEvents(Input& input);
    SDL_Window* sdl() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Whether a display is reachable at all (DISPLAY / WAYLAND_DISPLAY, or a non-desktop SDL driver).
    static bool displayAvailable();

   private:
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    bool mouseFinger_ = false;
};

}  // namespace engine
