#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/input/finger_event.h"
#include "platform/time/runtime.h"

namespace engine {

class Component;
class GestureRecognizer;
class FingerDownDetector;
class FingerUpDetector;
class FingerMotionDetector;
class TapDetector;

// Turns this frame's touches into gesture events for the detectors of the current engine, in the
// input-dispatch phase (after the UI toolkit). Fingers that went down while no recognizer was enabled are
// never reported; nor are ones that went down before it was switched off, while it is off.
class GestureDispatch {
   public:
    static constexpr float kMoveThreshold = 0.5f;  // px per frame
    static constexpr float kTapSeconds = 0.3f;
    static constexpr float kTapDistance = 15;  // px at a screen height of 720

    GestureDispatch();
    ~GestureDispatch();
    GestureDispatch(const GestureDispatch&) = delete;
    GestureDispatch& operator=(const GestureDispatch&) = delete;
    static GestureDispatch& current() { return Runtime::current().service<GestureDispatch>(); }

    void add(GestureRecognizer& r);
    void add(FingerDownDetector& d);
    void add(FingerUpDetector& d);
    void add(FingerMotionDetector& d);
    void add(TapDetector& d);

   private:
    struct Finger {
        int id;
        Vec2 start;
        double startTime;
        float farthest = 0;
        bool moving = false;
        bool seen = false;
    };
    void dispatch();
    bool recognizerEnabled();
    template <class D>
    void deliver(std::vector<Ref<D>>& list, const FingerEvent& e);

    std::vector<Finger> fingers_;
    std::vector<Ref<GestureRecognizer>> recognizers_;
    std::vector<Ref<FingerDownDetector>> downs_;
    std::vector<Ref<FingerUpDetector>> ups_;
    std::vector<Ref<FingerMotionDetector>> motions_;
    std::vector<Ref<TapDetector>> taps_;
    Runtime::HookToken hook_ = 0;
};

}  // namespace engine
