/*
 * Turns a queue of raw key, mouse, touch and text events into state that holds for one frame.
 * Pushes only queue; beginFrame drops what lasted a single frame, then sends the events through
 * apply in order. The end of a touch still in its Began phase goes to later_ and leads the next
 * frame's batch. Finger events find their touch through down, which maps negative ids by way of
 * fingers_, while the mouse keeps the id of its own touch in mouseTouch_.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace engine {
namespace {
Input* gInput = nullptr;

bool ending(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

Input& Input::current() {
    if (!gInput) {
        static Input fallback;
        // The fallback stays current until makeCurrent replaces it or releaseCurrent is called on
        // it.
        gInput = &fallback;
    }
    return *gInput;
}

void Input::makeCurrent() { gInput = this; }
void Input::releaseCurrent() {
    // An Input that ends after another became current must not clear the newer one.
    if (gInput == this) gInput = nullptr;
}

void Input::clear() {
    queue_.clear();
    later_.clear();
    // Held keys are forgotten without a key-up: a KeyUp that arrives later finds held_ false and
    // reports nothing.
    std::fill(down_.begin(), down_.end(), false);
    std::fill(held_.begin(), held_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
    touches_.clear();
    fingers_.clear();
    mouseTouch_ = -1;
    wheel_ = {};
    text_.clear();
    for (int i = 0; i < 3; ++i) mouseHeld_[i] = mouseDown_[i] = mouseUp_[i] = false;
}

void Input::pushText(std::string utf8) {
    InputEvent e{InputEvent::Type::Text};
    e.text = std::move(utf8);
    push(e);
}

void Input::pushTap(Vec2 p) {
    // Fingers of taps get their own negative ids, apart from the window's.
    int finger = -(1 << 30) - (nextTap_++ & 0xFFFF);
    // The ids run from -1073741824 down to -1073807359, then repeat. Both events are queued at
    // once; apply holds the up back because the touch is still Began.
    push({InputEvent::Type::TouchDown, Key::Unknown, finger, p});
    push({InputEvent::Type::TouchUp, Key::Unknown, finger, p});
}

// Key::Unknown has a slot of its own, so a press of an unmapped key counts here too.
bool Input::anyKeyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

const Touch* Input::touch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::listed(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// The touch an event of a finger that is down refers to, or null.
Touch* Input::down(int eventId) {
    int id = eventId;
    if (eventId < 0) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == eventId; });
        if (it == fingers_.end()) return nullptr;
        id = it->second;
    }
    Touch* t = listed(id);
    // A touch that ended this frame stays listed until the next beginFrame but takes no more
    // events. The mouse's touch is out of reach of finger events.
    return t && !ending(*t) && !t->fromMouse ? t : nullptr;
}

// Ended touches that are still listed keep their id taken, so the id given here is not one that
// readers can still see this frame.
int Input::lowestFreeId() const {
    for (int id = 0;; ++id)
        if (!touch(id)) return id;
}

bool Input::fingerDown() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !t.fromMouse && !ending(t); });
}

void Input::beginFrame() {
    std::fill(down_.begin(), down_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
    wheel_ = {};
    text_.clear();
    for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
    // Touches that ended last frame go; the rest start as stationary.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), ending), touches_.end());
    for (auto& t : touches_) {
        // Without this reset, a touch begun last frame would still be Began and its held-back end
        // would be put off again.
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // Events held back last frame come first; ones held back now wait for the next frame.
    applying_.clear();
    // The swap leaves later_ empty, so apply can append to it while the loop below walks
    // applying_.
    applying_.swap(later_);
    applying_.insert(applying_.end(), std::make_move_iterator(queue_.begin()),
                     std::make_move_iterator(queue_.end()));
    queue_.clear();
    for (const InputEvent& e : applying_) {
        apply(e);
        ++applied_;
    }
}

void Input::apply(const InputEvent& e) {
    auto k = static_cast<size_t>(e.key);
    // Puts the event off whole, so callers must ask before they change the touch.
    auto deferIfJustBegun = [&](const Touch& t) {
        if (t.phase != TouchPhase::Began) return false;
        later_.push_back(e);
        return true;
    };
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            // held_ is read before it is set, so a repeated KeyDown gives no second press. A down
            // and up in one batch leave down_ and up_ true and held_ false; keys are not held back
            // as touches are.
            if (k < down_.size() && !held_[k]) down_[k] = true;
            if (k < held_.size()) held_[k] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (k < up_.size() && held_[k]) up_[k] = true;
            if (k < held_.size()) held_[k] = false;
            break;
        case InputEvent::Type::TouchDown: {
            if (down(e.id)) {
                log::warning("input: touch " + std::to_string(e.id) + " went down twice; ignored");
                break;
            }
            // A finger takes over from the mouse.
            if (mouseTouch_ >= 0)
                if (Touch* m = listed(mouseTouch_)) m->phase = TouchPhase::Canceled;
            // The canceled touch stays listed this frame. If its id is 0, a finger with a negative
            // id gets another one, while a finger that arrives as id 0 overwrites it below.
            mouseTouch_ = -1;
            int id = e.id;
            if (e.id < 0) {
                id = lowestFreeId();
                fingers_.emplace_back(e.id, id);
            }
            Touch fresh{id, e.position, {}, TouchPhase::Began, false};
            if (Touch* old = listed(id))
                *old = fresh;
            else
                touches_.push_back(fresh);
            break;
        }
        case InputEvent::Type::TouchMove: {
            Touch* t = down(e.id);
            if (!t) {
                log::warning("input: move of touch " + std::to_string(e.id) + ", which is not down; ignored");
                break;
            }
            // Deltas add up over the batch: moves from x 10 to 14 and then to 20 give 10.
            t->delta += e.position - t->position;
            t->position = e.position;
            // A new touch stays Began even when it moves at once, or readers would miss its start
            // and its end would not be held back.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        }
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel: {
            Touch* t = down(e.id);
            if (!t) {
                log::warning("input: end of touch " + std::to_string(e.id) + ", which is not down; ignored");
                break;
            }
            if (deferIfJustBegun(*t)) break;
            t->delta += e.position - t->position;
            t->position = e.position;
            t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            std::erase_if(fingers_, [&](auto& f) { return f.first == e.id; });
            break;
        }
        case InputEvent::Type::MouseMove:
            if (mouseTouch_ >= 0)
                if (Touch* m = listed(mouseTouch_)) {
                    m->delta += e.position - m->position;
                    m->position = e.position;
                    if (m->phase != TouchPhase::Began) m->phase = TouchPhase::Moved;
                }
            mouse_ = e.position;
            break;
        case InputEvent::Type::MouseDown:
            mouse_ = e.position;
            if (e.id >= 0 && e.id < 3) {
                mouseDown_[e.id] = !mouseHeld_[e.id];
                mouseHeld_[e.id] = true;
            }
            // Only a press makes the mouse's touch: if a finger is down at that moment, lifting it
            // later does not turn the held button into one.
            if (e.id == 0 && mouseTouch_ < 0 && !fingerDown()) {
                mouseTouch_ = lowestFreeId();
                touches_.push_back(Touch{mouseTouch_, e.position, {}, TouchPhase::Began, true});
            }
            break;
        case InputEvent::Type::MouseUp:
            if (e.id == 0 && mouseTouch_ >= 0)
                if (Touch* m = listed(mouseTouch_)) {
                    // Leaves the switch, so the button's release and the new mouse position also
                    // wait and arrive together with the touch's end.
                    if (deferIfJustBegun(*m)) break;
                    m->delta += e.position - m->position;
                    m->position = e.position;
                    m->phase = TouchPhase::Ended;
                    mouseTouch_ = -1;
                }
            mouse_ = e.position;
            if (e.id >= 0 && e.id < 3) {
                mouseUp_[e.id] = mouseHeld_[e.id];
                mouseHeld_[e.id] = false;
            }
            break;
        case InputEvent::Type::Wheel:
            wheel_ += e.wheel;
            break;
        case InputEvent::Type::Text:
            text_ += e.text;
            break;
    }
}

}  // namespace engine
