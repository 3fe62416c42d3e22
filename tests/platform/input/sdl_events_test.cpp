/*
 * Feeds hand-made SDL events through pushSdlEvent into an Input, then reads them back as key,
 * text, touch and mouse state. The test pushes a batch, calls beginFrame and only then reads; a
 * second round checks that fingers keep their ids from one frame to the next.
 */
#include "platform/input/sdl_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

using namespace engine;

namespace {

const SdlViewport kViewport{100, 50, 200, 100};  // a high-density window: 2 pixels per unit

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST(SdlEvents, KeysFingersAndTheMouseBecomeInput) {
    Input in;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xc3\xa9", sizeof text.text.text);
    const SDL_Event events[] = {
        key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
        key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT),
        text,
        finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
        finger(SDL_FINGERDOWN, 12345678901LL, 0.0f, 1.0f),
        mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 5),
        mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5, SDL_TOUCH_MOUSEID),  // made from a touch: dropped
    };
    // The result tells whether the kind of event is handled: the dropped touch-made press still
    // gives true, the window event below gives false.
    for (const SDL_Event& e : events) EXPECT_TRUE(pushSdlEvent(in, e, kViewport));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(pushSdlEvent(in, other, kViewport));
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.keyDown(Key::Left));
    EXPECT_EQ(in.textInput(), "\xc3\xa9");
    ASSERT_EQ(in.touchCount(), 2);
    // Fingers get small ids in order of arrival: 77 becomes 0, and 12345678901, too large for 32
    // bits, becomes 1.
    EXPECT_EQ(in.touches()[0].id, 0);
    EXPECT_EQ(in.touches()[0].position, Vec2(100, 75));  // y flipped to bottom-up pixels
    EXPECT_EQ(in.touches()[1].id, 1);
    EXPECT_EQ(in.touches()[1].position, Vec2(0, 0));
    // Right is button 1 and left is 0, which stays up because its press was dropped.
    EXPECT_TRUE(in.mouseDown(1));
    EXPECT_FALSE(in.mouseDown(0));
    // Units are doubled, then flipped: x = 10 * 2, y = 100 - 5 * 2.
    EXPECT_EQ(in.mousePosition(), Vec2(20, 90));
    pushSdlEvent(in, finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f), kViewport);
    pushSdlEvent(in, finger(SDL_FINGERUP, 12345678901LL, 0.0f, 1.0f), kViewport);
    in.beginFrame();
    EXPECT_EQ(in.touch(0)->position, Vec2(150, 75));
    // A lifted finger can still be looked up in the frame that ends it.
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Ended);
}

}  // namespace
