#pragma once

union SDL_Event;

namespace engine {

class Input;

// The window's size in SDL's window units and in pixels (they differ on high-density screens).
struct SdlViewport {
    int windowWidth = 1, windowHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

// Tells SDL to make no mouse events from touches and no touches from the mouse: the input layer turns
// the left button into a touch itself. Call before SDL starts its video.
void configureSdlInputHints();

// Turns one SDL event into input events: keys (Escape and the phone's back key as Escape), text, mouse
// buttons, motion and wheel, and fingers, in pixels with the origin bottom-left. False for events that are
// not input.
bool pushSdlEvent(Input& input, const SDL_Event& event, const SdlViewport& viewport);

}  // namespace engine
