/*
 * Follows each finger from touch start to end and derives down, motion, up and tap events from it.
 * Components register through add(); the InputDispatch hook then runs dispatch() with the frame's
 * touches, and deliver() passes each event to the live, enabled detectors. A finger is tracked
 * only if an enabled recognizer existed when it went down, and all later events depend on that
 * entry.
 */
#include "platform/input/gesture_dispatch.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/input/finger_down_detector.h"
#include "platform/input/finger_motion_detector.h"
#include "platform/input/finger_up_detector.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/input/input.h"
#include "platform/input/tap_detector.h"

namespace engine {

GestureDispatch::GestureDispatch() {
    hook_ = Runtime::current().addPhaseHook(
        FramePhase::InputDispatch, [this] { dispatch(); }, hook_order::kGestureDispatch);
}

GestureDispatch::~GestureDispatch() {
    if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
}

void GestureDispatch::add(GestureRecognizer& r) { recognizers_.emplace_back(&r); }
void GestureDispatch::add(FingerDownDetector& d) { downs_.emplace_back(&d); }
void GestureDispatch::add(FingerUpDetector& d) { ups_.emplace_back(&d); }
void GestureDispatch::add(FingerMotionDetector& d) { motions_.emplace_back(&d); }
void GestureDispatch::add(TapDetector& d) { taps_.emplace_back(&d); }

bool GestureDispatch::recognizerEnabled() {
    std::erase_if(recognizers_, [](const Ref<GestureRecognizer>& r) { return !r; });
    for (auto& r : recognizers_)
        if (!r->destroyed() && r->isActiveAndEnabled()) return true;
    return false;
}

// Calls handlers that may add or destroy detectors, so each entry is fetched again by index and
// checked just before its call, and the size is tested anew on every step.
template <class D>
void GestureDispatch::deliver(std::vector<Ref<D>>& list, const FingerEvent& e) {
    std::erase_if(list, [](const Ref<D>& r) { return !r; });
    // Detectors made by a handler wait for the next event.
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        D* d = list[i].get();
        if (d && !d->destroyed() && !d->object().destroyPending() && d->isActiveAndEnabled()) d->event(e);
    }
}

void GestureDispatch::dispatch() {
    const bool on = recognizerEnabled();
    const double now = Runtime::current().clock().realNowUs * 1e-6;
    // Scales the tap tolerance with the screen: at a height of 1440 it is 15 * 1440 / 720 = 30 px.
    const float tapDistance = kTapDistance * static_cast<float>(Device::screenHeight()) / 720.f;
    for (auto& f : fingers_) f.seen = false;
    // Copied: handlers may inject or read input, never change this frame's touches.
    for (const Touch& t : Input::current().touches()) {
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == t.id; });
        if (t.phase == TouchPhase::Began) {
            if (it != fingers_.end()) fingers_.erase(it);
            if (!on) continue;
            fingers_.push_back(Finger{t.id, t.position, now});
            fingers_.back().seen = true;
            deliver(downs_, FingerEvent{t.id, t.position, FingerMotionPhase::Started, 0});
            continue;
        }
        // An untracked finger went down while no recognizer was enabled, or was dropped below when
        // none was; it stays silent until it begins again.
        if (it == fingers_.end()) continue;
        if (!on) {
            fingers_.erase(it);
            continue;
        }
        Finger& f = *it;
        f.seen = true;
        // Keeps the largest distance from the start, so a finger that wanders off and returns is
        // still no tap.
        f.farthest = std::max(f.farthest, (t.position - f.start).length());
        bool moved = t.delta.length() > kMoveThreshold;
        // Frame deltas of 2, 3, 0, 0 px give Started, Moving, Stationary and then nothing.
        if (moved || f.moving) {
            FingerMotionPhase phase =
                moved ? (f.moving ? FingerMotionPhase::Moving : FingerMotionPhase::Started)
                      : FingerMotionPhase::Stationary;
            f.moving = moved;
            deliver(motions_, FingerEvent{t.id, t.position, phase, 0});
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto held = static_cast<float>(now - f.startTime);
            // Copied because the erase invalidates f, and the tap test still needs the distance.
            Finger done = f;
            fingers_.erase(std::find_if(fingers_.begin(), fingers_.end(),
                                        [&](const Finger& x) { return x.id == done.id; }));
            deliver(ups_, FingerEvent{t.id, t.position, FingerMotionPhase::Stationary, held});
            // Taps follow the up event. At height 720, 0.25 s with 12 px of travel is a tap; 15 px
            // is not, nor is a cancelled touch.
            if (t.phase == TouchPhase::Ended && held <= kTapSeconds && done.farthest < tapDistance)
                deliver(taps_, FingerEvent{t.id, t.position, FingerMotionPhase::Stationary, held});
        }
    }
    // Fingers whose touches vanished (input cleared) are forgotten.
    std::erase_if(fingers_, [](const Finger& f) { return !f.seen; });
}

}  // namespace engine
