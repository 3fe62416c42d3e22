#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace engine {

// Points of the frame where other areas plug in (see frame_order.md).
enum class FramePhase {
    Input,          // 2: window events or injected ones become this frame's raw input
    Physics,        // 4: inside each fixed step, after onPhysicsStep
    InputDispatch,  // 5: UI toolkit, gesture recogniser
    Animation,      // 8: tweens, skeletons, animators, particles
    SceneSwap,      // 10: pending loads activate
    Visibility,     // 11
    Render,         // 12: drawing, before the GUI pass
    AfterGui,       // 12: after onGui (overlays drawn over the GUI)
    EndOfFrame,     // 13: before end-of-frame routines
    Present,        // 13: after end-of-frame routines (the back buffer is finished)
    Destroy,        // 14: before deferred destroys
    Count
};

struct EngineOptions {
    DeviceFacts device;
    uint64_t seed = 1;
    double startTime = 0;  // initial scaled and real clocks, seconds
    bool headless = true;
};

// One engine instance: the world, clocks, routines, input and the frame loop. One at a time; a new one
// invalidates every handle of the previous one.
class Engine {
   public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    World& world() { return *world_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    Input& input() { return input_; }
    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Runs one frame with the given real time step.
    void frame(double realDt);

    using HookToken = uint64_t;
    HookToken addPhaseHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void removePhaseHook(HookToken token);

    // Quit: raises quitting and onQuit; the loop ends after the frame.
    Event<> quitting;
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // Set the scaled clocks directly (tests).
    void setTimeSinceStart(double seconds);

    // Per-engine services of other areas (audio, web, ...): made on first use, destroyed in reverse order
    // of creation after the routines and before the world. findService gives null when none exists (or
    // while the engine is being torn down).
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

   private:
    void runHooks(FramePhase phase);
    void fixedStep();

    template <class T>
    static const void* serviceKey() {
        static const char key = 0;
        return &key;
    }
    struct ServiceSlot {
        const void* key;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    std::vector<ServiceSlot> services_;
    bool tearingDown_ = false;

    struct Hook {
        HookToken token;
        int order;
        std::function<void()> fn;
    };
    EngineOptions options_;
    Clock clock_;
    Input input_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::shared_ptr<Hook>> hooks_[static_cast<int>(FramePhase::Count)];
    std::vector<std::shared_ptr<Hook>> hookScratch_[static_cast<int>(FramePhase::Count)];
    HookToken nextHook_ = 1;
    bool quitRequested_ = false;
    bool quitRaised_ = false;
};

template <class T>
T* Engine::findService() const {
    if (tearingDown_) return nullptr;
    for (auto& s : services_)
        if (s.key == serviceKey<T>()) return static_cast<T*>(s.object.get());
    return nullptr;
}

template <class T>
T& Engine::service() {
    if (T* found = findService<T>()) return *found;
    // Made before it is listed, so a service may use other services while it is built.
    auto object = std::unique_ptr<void, void (*)(void*)>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* p = static_cast<T*>(object.get());
    services_.push_back(ServiceSlot{serviceKey<T>(), std::move(object)});
    return *p;
}

inline void requestQuit() { Engine::current().requestQuit(); }
inline bool quitRequested() { return Engine::exists() && Engine::current().quitRequested(); }

}  // namespace engine
