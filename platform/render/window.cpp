/*
 * Opens the SDL window, points the render system at it, and carries its events and size to the
 * rest of the engine. open() starts the SDL video subsystem, creates the window, switches the
 * render backend and then reads the first size through refreshSize(). close() undoes this in an
 * order that takes the renderer away before its window. pumpEvents() drains the SDL queue, sending
 * size changes back through refreshSize() and events other than quit and window events to the
 * input layer.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/sdl_events.h"
#include "platform/render/render_system.h"

namespace engine {

Window::~Window() { close(); }

bool Window::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver such as "dummy" needs no desktop session, so it counts as available at once. An
    // unset or empty variable, x11 and wayland go on to the display variables.
    if (driver && *driver && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)
        return true;
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

bool Window::open(const std::string& title, int width, int height, bool softwareRenderer) {
    configureSdlInputHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    width = std::max(width, kMinWidth);
    height = std::max(height, kMinHeight);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log::error(std::string("window: cannot open: ") + SDL_GetError());
        // SDL counts subsystem starts, so a failed open gives back its own here. close() could not
        // do it, as it returns at once while window_ is null.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    if (!RenderSystem::current().useWindowBackend(window_, softwareRenderer)) {
        close();
        return false;
    }
    screen::attachWindow(window_);
    refreshSize();
    return true;
}

void Window::refreshSize() {
    int w = 0, h = 0;
    SDL_Renderer* r = RenderSystem::find() ? RenderSystem::find()->sdlRenderer() : nullptr;
    // The renderer reports pixels, which on a high-DPI display can exceed the window units that
    // SDL_GetWindowSize gives as the fallback.
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    bool fs = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    bool changed = w != width_ || h != height_ || fs != fullscreen_;
    // Stored before anything is notified, so a screenChanged handler that reads width() or
    // fullscreen() gets the new values.
    width_ = w;
    height_ = h;
    fullscreen_ = fs;
    if (!changed) return;
    Device::setScreenSize(w, h);
    screen::followWindow();
    if (screenChanged) screenChanged(w, h, fs);
}

void Window::close() {
    if (!window_) return;
    if (RenderSystem* rs = RenderSystem::find()) rs->useRecordingBackend();  // the renderer goes first
    screen::attachWindow(nullptr);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::pumpEvents(Input& input) {
    bool alive = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                alive = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        refreshSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    default:
                        break;
                }
                if (RenderSystem* rs = RenderSystem::find()) rs->setMinimised(minimised_);
                break;
            default: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                pushSdlEvent(input, e, {ww, wh, width_, height_});
                break;
            }
        }
    }
    // A quit request only clears this result: the rest of the queue is still handled, and the
    // window stays open until close() runs.
    return alive;
}

}  // namespace engine
