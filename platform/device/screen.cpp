/*
 * Keeps the device's screen size in step with the game window. setResolution records each accepted
 * request, then either stores the size directly or changes the attached window and reads the
 * result back through followWindow.
 */
#include "platform/device/screen.h"

#include <SDL2/SDL.h>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/time/runtime.h"

namespace engine::screen {
namespace {
struct ScreenState {
    SDL_Window* window = nullptr;
    std::vector<ResolutionCall> calls;
};
ScreenState& state() { return Runtime::current().service<ScreenState>(); }
}  // namespace

bool setResolution(int width, int height, bool fullscreen, std::string* error) {
    if (width < 1 || height < 1) {
        std::string why = "resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        log::error("screen: " + why);
        if (error) *error = why;
        return false;
    }
    ScreenState& s = state();
    // Recorded before SDL is asked, so a request whose full-screen switch fails is still in the
    // list.
    s.calls.push_back({width, height, fullscreen});
    if (!s.window) {
        Device::setScreenSize(width, height);
        return true;
    }
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::string why = std::string("cannot change full screen: ") + SDL_GetError();
        log::error("screen: " + why);
        if (error) *error = why;
        return false;
    }
    // Desktop full screen keeps the desktop's own resolution, so the requested size matters only
    // for a windowed game.
    if (!fullscreen) SDL_SetWindowSize(s.window, width, height);
    // The stored size is the window's real one in pixels: on a high-density display a 1280x720
    // window may give 2560x1440.
    followWindow();
    return true;
}

const std::vector<ResolutionCall>& resolutionCalls() { return state().calls; }

void attachWindow(SDL_Window* window) {
    state().window = window;
    followWindow();
}

void followWindow() {
    SDL_Window* w = state().window;
    if (!w) return;
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    Device::setScreenSize(pw, ph);
}

}  // namespace engine::screen
