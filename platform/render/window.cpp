#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {
Key mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        default:
            return Key::Unknown;
    }
}
}  // namespace

Window::~Window() { close(); }

bool Window::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)
        return true;
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

bool Window::open(const std::string& title, int width, int height, bool softwareRenderer) {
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    if (!RenderSystem::current().useWindowBackend(window_, softwareRenderer)) {
        close();
        return false;
    }
    refreshSize();
    return true;
}

void Window::refreshSize() {
    int w = 0, h = 0;
    SDL_Renderer* r = RenderSystem::find() ? RenderSystem::find()->sdlRenderer() : nullptr;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    bool fs = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    bool changed = w != width_ || h != height_ || fs != fullscreen_;
    width_ = w;
    height_ = h;
    fullscreen_ = fs;
    if (!changed) return;
    Device::setScreenSize(w, h);
    if (screenChanged) screenChanged(w, h, fs);
}

void Window::close() {
    if (!window_) return;
    if (RenderSystem* rs = RenderSystem::find()) rs->useRecordingBackend();  // the renderer goes first
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::pumpEvents(Input& input) {
    bool alive = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Pixel positions with y up.
        auto pos = [&](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)}; };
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
            case SDL_KEYDOWN:
                if (!e.key.repeat) input.push({InputEvent::Type::KeyDown, mapKey(e.key.keysym.sym)});
                break;
            case SDL_KEYUP:
                input.push({InputEvent::Type::KeyUp, mapKey(e.key.keysym.sym)});
                break;
            case SDL_MOUSEMOTION:
                input.push({InputEvent::Type::MouseMove, Key::Unknown, 0, pos(e.motion.x, e.motion.y)});
                if (mouseFinger_)
                    input.push({InputEvent::Type::TouchMove, Key::Unknown, 0, pos(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Vec2 p = pos(e.button.x, e.button.y);
                input.push(
                    {down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, Key::Unknown, b, p});
                if (b == 0) {
                    mouseFinger_ = down;
                    input.push(
                        {down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, Key::Unknown, 0, p});
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                input.push(
                    {InputEvent::Type::Wheel, Key::Unknown, 0, {}, {float(e.wheel.x), float(e.wheel.y)}});
                break;
            default:
                break;
        }
    }
    return alive;
}

}  // namespace engine
