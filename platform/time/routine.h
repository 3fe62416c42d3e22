#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct RoutineState;

// A lazy, movable C++20 coroutine run by a component: component.startRoutine(myRoutine(args)).
// The first step runs before startRoutine returns. Coroutines take their state by value.
class Routine {
   public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // co_await child: runs a nested routine on the same owner.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

   private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Names a started routine; co_await handle waits for it to end or be stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint64_t serial = 0;
    bool done() const;
    explicit operator bool() const { return serial != 0; }

    bool await_ready() const { return done(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

class Component;

// Routines owned by a component, run by the current engine's scheduler. Component::startRoutine and the
// other members forward here. The first step runs before startOwnedRoutine returns; an inactive or
// destroyed owner starts nothing (an empty handle).
RoutineHandle startOwnedRoutine(Component& owner, std::string name, Routine routine);
void stopOwnedRoutine(const RoutineHandle& handle);
void stopOwnedRoutines(Component& owner, const std::string& name);
void stopAllOwnedRoutines(Component& owner);

namespace wait {

enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Until };

struct Wait {
    Wait(Kind k, double s = 0, std::function<bool()> p = {}) : kind(k), seconds(s), pred(std::move(p)) {}
    Kind kind;
    double seconds = 0;
    std::function<bool()> pred;

    bool await_ready() const { return kind == Kind::Until && pred && pred(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

inline Wait nextFrame() { return {Kind::NextFrame}; }
// Scaled: due in the first later frame whose scaled time has grown by >= t (t <= 0 waits one frame).
inline Wait seconds(double t) { return {Kind::Seconds, t}; }
inline Wait realSeconds(double t) { return {Kind::RealSeconds, t}; }
inline Wait endOfFrame() { return {Kind::EndOfFrame}; }
inline Wait nextPhysicsStep() { return {Kind::PhysicsStep}; }
// GCC 12 destroys a lambda temporary written inside a co_await expression twice, so a lambda that
// captures anything with a destructor (a shared_ptr, a string) must be bound to a local first:
//   auto ready = [op] { return op->done(); };
//   co_await wait::until(ready);
inline Wait until(std::function<bool()> pred) { return {Kind::Until, 0, std::move(pred)}; }
template <class Op>
requires requires(const Op& op) { op.done(); }
Wait until(const Op& op) {
    return until([&op] { return op.done(); });
}
template <class Op>
requires requires(const Op& op) { op->done(); }
Wait until(const Op& op) {
    return until([op] { return op->done(); });
}

}  // namespace wait

}  // namespace engine
