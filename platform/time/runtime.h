#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/frame_hooks.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace engine {

// The per-engine state every area reaches: the world, the clocks, the routines, the frame's phase hooks,
// the quit state and the services. The frame loop on top of it is the Engine (platform/engine/engine.h).
//
// current() is the runtime created last that still lives. With none it logs and makes a fallback, which is
// current again whenever no other runtime lives; it never returns through a null pointer.
class Runtime {
   public:
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    // Whether any runtime (the fallback included) is current.
    static bool exists();

    World& world() { return *world_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    bool headless() const { return headless_; }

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
    // while the runtime is being torn down).
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

   protected:
    // seed: the shared random generator's seed; startTime: the scaled and real clocks, seconds.
    Runtime(uint64_t seed, double startTime, bool headless);
    // Makes the fallback runtime when none lives; Engine installs one that makes an Engine.
    using FallbackMaker = Runtime* (*)();
    static void setFallbackMaker(FallbackMaker maker);
    // The current runtime, or null when none lives (no fallback is made).
    static Runtime* find();

    // Called when this runtime is current again (the fallback, after the runtime made later has ended).
    virtual void resumeCurrent() {}

    void runHooks(FramePhase phase);
    void fixedStep();

   private:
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
    Clock clock_;
    bool headless_ = true;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::shared_ptr<Hook>> hooks_[static_cast<int>(FramePhase::Count)];
    std::vector<std::shared_ptr<Hook>> hookScratch_[static_cast<int>(FramePhase::Count)];
    bool quitRequested_ = false;
    bool quitRaised_ = false;
};

template <class T>
T* Runtime::findService() const {
    if (tearingDown_) return nullptr;
    for (auto& s : services_)
        if (s.key == serviceKey<T>()) return static_cast<T*>(s.object.get());
    return nullptr;
}

template <class T>
T& Runtime::service() {
    if (T* found = findService<T>()) return *found;
    // Made before it is listed, so a service may use other services while it is built.
    auto object = std::unique_ptr<void, void (*)(void*)>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* p = static_cast<T*>(object.get());
    services_.push_back(ServiceSlot{serviceKey<T>(), std::move(object)});
    return *p;
}

inline void requestQuit() { Runtime::current().requestQuit(); }
inline bool quitRequested() { return Runtime::exists() && Runtime::current().quitRequested(); }

}  // namespace engine
