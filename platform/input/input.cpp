#include "platform/input/input.h"

#include <algorithm>

namespace engine {
namespace {
Input* gInput = nullptr;
}

Input& Input::current() {
    if (!gInput) {
        static Input fallback;
        gInput = &fallback;
    }
    return *gInput;
}

void Input::makeCurrent() { gInput = this; }

void Input::clear() {
    queue_.clear();
    std::fill(down_.begin(), down_.end(), false);
    std::fill(held_.begin(), held_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
    touches_.clear();
    wheel_ = {};
    for (int i = 0; i < 3; ++i) mouseHeld_[i] = mouseDown_[i] = mouseUp_[i] = false;
}

bool Input::anyKeyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

const Touch* Input::touch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::beginFrame() {
    std::fill(down_.begin(), down_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
    wheel_ = {};
    for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
    // Touches that ended last frame go; the rest start as stationary.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    for (const InputEvent& e : queue_) {
        auto k = static_cast<size_t>(e.key);
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                if (k < down_.size() && !held_[k]) down_[k] = true;
                if (k < held_.size()) held_[k] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (k < up_.size() && held_[k]) up_[k] = true;
                if (k < held_.size()) held_[k] = false;
                break;
            case InputEvent::Type::TouchDown: {
                Touch* t = nullptr;
                for (auto& x : touches_)
                    if (x.id == e.id) t = &x;
                if (!t) {
                    touches_.push_back({});
                    t = &touches_.back();
                }
                *t = Touch{e.id, e.position, {}, TouchPhase::Began};
                break;
            }
            case InputEvent::Type::TouchMove:
                for (auto& t : touches_)
                    if (t.id == e.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                        t.delta += e.position - t.position;
                        t.position = e.position;
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                break;
            case InputEvent::Type::TouchUp:
            case InputEvent::Type::TouchCancel:
                for (auto& t : touches_)
                    if (t.id == e.id) {
                        t.delta += e.position - t.position;
                        t.position = e.position;
                        t.phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                    }
                break;
            case InputEvent::Type::MouseMove: mouse_ = e.position; break;
            case InputEvent::Type::MouseDown:
                mouse_ = e.position;
                if (e.id >= 0 && e.id < 3) {
                    mouseDown_[e.id] = !mouseHeld_[e.id];
                    mouseHeld_[e.id] = true;
                }
                break;
            case InputEvent::Type::MouseUp:
                mouse_ = e.position;
                if (e.id >= 0 && e.id < 3) {
                    mouseUp_[e.id] = mouseHeld_[e.id];
                    mouseHeld_[e.id] = false;
                }
                break;
            case InputEvent::Type::Wheel: wheel_ += e.wheel; break;
        }
        ++applied_;
    }
    queue_.clear();
}

}  // namespace engine
