#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/vec.h"

namespace engine {

// Keys the game reads; the window layer maps its key codes onto these.
enum class Key : int32_t {
    Unknown = 0,
    Escape,
    Back = Escape,  // the phone's back key arrives as Escape
    Space,
    Enter,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    BackQuote,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;  // pixels, origin bottom-left, y up
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the left mouse button acting as the finger
};

// One raw input event, from the window or injected by tests.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Text
    };
    InputEvent(Type t, Key k = Key::Unknown, int i = 0, Vec2 p = {}, Vec2 w = {})
        : type(t), key(k), id(i), position(p), wheel(w) {}
    Type type;
    Key key = Key::Unknown;
    // Touch id or mouse button (0 left, 1 right, 2 middle). A negative touch id names a finger of the
    // window: its touch gets the lowest free id, and later events of the same finger find it.
    int id = 0;
    Vec2 position;
    Vec2 wheel;
    std::string text;  // Text: UTF-8 typed this frame
};

// This frame's raw input state. Events queue up and apply at the input phase of the next frame, in the
// order pushed. While the left mouse button is held and no finger is down, the mouse is also a touch
// (fromMouse) with the lowest free id. A touch that begins and ends before a frame applies them ends a frame
// later, so every touch is seen beginning. Moves and ups of touches that are not down are ignored with a
// warning.
class Input {
   public:
    void push(const InputEvent& e) { queue_.push_back(e); }
    void pushText(std::string utf8);
    void pushScroll(float dy) { push({InputEvent::Type::Wheel, Key::Unknown, 0, {}, {0, dy}}); }
    // A finger down at p, and up again a frame later.
    void pushTap(Vec2 p);
    // Applies the queued events; called once per frame.
    void beginFrame();
    void clear();

    bool keyDown(Key k) const { return has(down_, k); }
    bool keyHeld(Key k) const { return has(held_, k); }
    bool keyUp(Key k) const { return has(up_, k); }
    bool anyKeyDown() const;

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }

    Vec2 mousePosition() const { return mouse_; }
    bool mouseHeld(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool mouseDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool mouseUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    Vec2 wheel() const { return wheel_; }
    Vec2 mouseScroll() const { return wheel_; }
    // Text typed this frame (UTF-8).
    const std::string& textInput() const { return text_; }
    int64_t eventsApplied() const { return applied_; }

    // The input of the running engine; with none, a fallback. An input stops being current when it ends.
    static Input& current();
    void makeCurrent();
    void releaseCurrent();

   private:
    using KeySet = std::vector<bool>;
    static bool has(const KeySet& s, Key k) {
        auto i = static_cast<size_t>(k);
        return i < s.size() && s[i];
    }
    void apply(const InputEvent& e);
    Touch* listed(int id);
    Touch* down(int eventId);
    int lowestFreeId() const;
    bool fingerDown() const;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> later_;  // applies a frame after the queue
    std::vector<InputEvent> applying_;
    KeySet down_ = KeySet(static_cast<size_t>(Key::Count)), held_ = down_, up_ = down_;
    std::vector<Touch> touches_;
    Vec2 mouse_;
    Vec2 wheel_;
    std::string text_;
    int mouseTouch_ = -1;                       // id of the touch the mouse makes, while it makes one
    std::vector<std::pair<int, int>> fingers_;  // negative finger id -> touch id, while down
    int nextTap_ = 0;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    int64_t applied_ = 0;
};

}  // namespace engine
