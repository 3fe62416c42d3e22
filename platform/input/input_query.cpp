/*
 * Gives game code free functions over the current Input and adds named, smoothed axes. Plain
 * queries go straight to Input::current, while named ones first look the name up in the map held
 * by the Runtime's InputAxes service. That service hooks the input phase and moves each axis value
 * toward its raw one there, so axis returns the result of the last step, whereas axisRaw looks at
 * the held keys when called.
 */
#include "platform/input/input_query.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/base/log.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

constexpr float kAxisSensitivity = 3;  // per second toward the raw value
constexpr float kAxisGravity = 3;      // per second back to 0

// Lands exactly on target once it is within one step, so the value neither overshoots nor swings
// around it.
float moveTowards(float v, float target, float step) {
    if (std::fabs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

// Smoothed axes of one engine, stepped at every input phase.
class InputAxes {
   public:
    InputAxes() {
        Runtime& e = Runtime::current();
        // The hook captures this, so the object must not move and the destructor has to take the
        // hook off.
        hook_ = e.addPhaseHook(
            FramePhase::Input, [this] { step(); }, hook_order::kInputAxes);
        setMap(InputMap::defaults());
    }
    ~InputAxes() {
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    }

    const InputMap& map() const { return map_; }
    void setMap(InputMap m) {
        map_ = std::move(m);
        // One value per axis in the map's order, which step and value rely on. Smoothing starts
        // again from 0 under a new map.
        values_.assign(map_.axes.size(), 0.f);
    }

    // The index is the distance from the first axis, so a must refer into map_.axes; a copy of an
    // axis will not do.
    float value(const InputMap::Axis& a) const { return values_[static_cast<size_t>(&a - map_.axes.data())]; }

    static float raw(const InputMap::Axis& a) {
        const Input& in = Input::current();
        auto any = [&](const std::vector<Key>& keys) {
            return std::any_of(keys.begin(), keys.end(), [&](Key k) { return in.keyHeld(k); });
        };
        // Keys of both sides held together cancel out to 0.
        return (any(a.positive) ? 1.f : 0.f) - (any(a.negative) ? 1.f : 0.f);
    }

    void warnUnknown(std::string_view name) {
        if (warned_.insert(std::string(name)).second)
            log::warning("input: no axis or button named \"" + std::string(name) + "\"");
    }

   private:
    void step() {
        // Microseconds to seconds. At 60 frames per second a step is about 3 / 60 = 0.05, so going
        // from 0 to 1 takes some 20 frames.
        auto dt = static_cast<float>(Runtime::current().clock().realDeltaUs * 1e-6);
        for (size_t i = 0; i < map_.axes.size(); ++i) {
            float r = raw(map_.axes[i]);
            float& v = values_[i];
            if (r != 0) {
                // With v at 0.6, r at -1 and a step of 0.05, v goes to 0 and then to -0.05 in the
                // same step, instead of first working off the 0.6.
                if (v * r < 0) v = 0;  // reversal snaps
                v = moveTowards(v, r, kAxisSensitivity * dt);
            } else {
                v = moveTowards(v, 0, kAxisGravity * dt);
            }
        }
    }

    InputMap map_;
    std::vector<float> values_;
    std::set<std::string, std::less<>> warned_;
    Runtime::HookToken hook_ = 0;
};

InputAxes& axes() { return Runtime::current().service<InputAxes>(); }

template <class Query>
bool anyButtonKey(std::string_view name, Query q) {
    const InputMap::Button* b = axes().map().button(name);
    if (!b) {
        axes().warnUnknown(name);
        return false;
    }
    // Each key is asked on its own, so pressing a second bound key while the first is held counts
    // as down again.
    return std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return q(Input::current(), k); });
}

}  // namespace

namespace input {

int touchCount() { return Input::current().touchCount(); }

Touch touch(int index) {
    const auto& all = Input::current().touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        log::warning("input: no touch at index " + std::to_string(index));
        Touch none;
        // A default Touch is Began, which would make a bad index look like a new touch.
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return all[static_cast<size_t>(index)];
}

Vec2 mousePosition() { return Input::current().mousePosition(); }
bool mouseButton(int b) { return Input::current().mouseHeld(b); }
bool mouseButtonDown(int b) { return Input::current().mouseDown(b); }
bool mouseButtonUp(int b) { return Input::current().mouseUp(b); }
Vec2 mouseScroll() { return Input::current().mouseScroll(); }

bool keyDown(Key k) { return Input::current().keyDown(k); }
bool key(Key k) { return Input::current().keyHeld(k); }
bool keyUp(Key k) { return Input::current().keyUp(k); }
const std::string& textInput() { return Input::current().textInput(); }

float axisRaw(std::string_view name) {
    const InputMap::Axis* a = axes().map().axis(name);
    if (!a) {
        axes().warnUnknown(name);
        return 0;
    }
    return InputAxes::raw(*a);
}

float axis(std::string_view name) {
    const InputMap::Axis* a = axes().map().axis(name);
    if (!a) {
        axes().warnUnknown(name);
        return 0;
    }
    return axes().value(*a);
}

bool buttonDown(std::string_view name) {
    return anyButtonKey(name, [](const Input& in, Key k) { return in.keyDown(k); });
}
bool button(std::string_view name) {
    return anyButtonKey(name, [](const Input& in, Key k) { return in.keyHeld(k); });
}
bool buttonUp(std::string_view name) {
    return anyButtonKey(name, [](const Input& in, Key k) { return in.keyUp(k); });
}

// Refers to the service's own map, so a later setInputMap changes what the caller sees through it.
const InputMap& inputMap() { return axes().map(); }
void setInputMap(InputMap map) { axes().setMap(std::move(map)); }

}  // namespace input
}  // namespace engine
