/*
 * Translates SDL events into InputEvents and pushes them on an Input, with positions in pixels and
 * y growing upward. pushSdlEvent returns whether the event is of a kind it handles, even when it
 * pushes nothing for it. Conversion between mouse and touch is turned off in SDL, and mouse events
 * that SDL made from touches are dropped as well, since Input makes its own touch from the left
 * button.
 */
#include "platform/input/sdl_events.h"

#include <SDL2/SDL.h>

#include "platform/input/input.h"

namespace engine {
namespace {

Key mapKey(const SDL_Keysym& k) {
    if (k.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    SDL_Keycode c = k.sym;
    // Relies on A to Z being consecutive both in SDL's keycodes and in Key: SDLK_c is 2 past
    // SDLK_a and gives Key::C. Digits and function keys work the same way.
    if (c >= SDLK_a && c <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDLK_F1));
    switch (c) {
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

// Every button other than left and right becomes 2, side buttons included.
int mouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; }

// Window fingers use negative ids (see InputEvent::id), clear of the ids of injected taps.
int fingerId(SDL_TouchID touch, SDL_FingerID finger) {
    // Mixes in the device, as two devices may use the same finger id. The result depends on these
    // two ids alone, so later events of a finger find its touch.
    auto mixed = static_cast<uint64_t>(finger) ^ (static_cast<uint64_t>(touch) << 16);
    // The mask keeps 29 bits, so ids run from -1 to -536870912 and stay above those of pushTap,
    // which start at -1073741824 and go down.
    return -1 - static_cast<int>(mixed & 0x1FFFFFFF);
}

}  // namespace

void configureSdlInputHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool pushSdlEvent(Input& input, const SDL_Event& e, const SdlViewport& v) {
    // Mouse positions come in window units, which can be coarser than pixels: a window 800 wide
    // with 1600 pixels gives 2. A size of 0 is replaced by 1 to avoid dividing by zero.
    float sx = static_cast<float>(v.pixelWidth) / static_cast<float>(v.windowWidth > 0 ? v.windowWidth : 1);
    float sy =
        static_cast<float>(v.pixelHeight) / static_cast<float>(v.windowHeight > 0 ? v.windowHeight : 1);
    auto windowPoint = [&](int x, int y) {
        // SDL counts y from the top: with 1200 pixels of height and sy 2, y 100 becomes 1200 - 200
        // = 1000.
        return Vec2{static_cast<float>(x) * sx,
                    static_cast<float>(v.pixelHeight) - static_cast<float>(y) * sy};
    };
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.push({T::KeyDown, mapKey(e.key.keysym)});
            return true;
        case SDL_KEYUP:
            input.push({T::KeyUp, mapKey(e.key.keysym)});
            return true;
        case SDL_TEXTINPUT:
            input.pushText(e.text.text);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.push({T::MouseMove, Key::Unknown, 0, windowPoint(e.motion.x, e.motion.y)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            input.push({e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, Key::Unknown,
                        mouseButton(e.button.button), windowPoint(e.button.x, e.button.y)});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reports reversed amounts when the direction is flipped; the sign change undoes
            // that.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.push({T::Wheel, Key::Unknown, 0, {}, {e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalized to the window, so they scale by the pixel size
            // alone, without sx and sy.
            Vec2 p{e.tfinger.x * static_cast<float>(v.pixelWidth),
                   (1.f - e.tfinger.y) * static_cast<float>(v.pixelHeight)};
            T type = e.type == SDL_FINGERDOWN ? T::TouchDown
                     : e.type == SDL_FINGERUP ? T::TouchUp
                                              : T::TouchMove;
            input.push({type, Key::Unknown, fingerId(e.tfinger.touchId, e.tfinger.fingerId), p});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
