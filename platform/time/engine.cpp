/*
 * Runs the frame loop and controls the lifetime of the world, scheduler and services. A frame
 * advances the clocks, spends accumulated time in fixed steps, then interleaves component
 * callbacks, routines and phase hooks in a set order, ending with destroys. Constructing an engine
 * makes it the current one and connects its world to the scaled clock and the scheduler.
 */
#include "platform/time/engine.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/random.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine& Engine::current() {
    if (!gEngine) {
        log::error("no engine is running; starting a headless one");
        static Engine* fallback = new Engine();
        (void)fallback;
    }
    return *gEngine;
}
bool Engine::exists() { return gEngine != nullptr; }

Engine::Engine(const EngineOptions& options) : options_(options) {
    if (gEngine) log::error("a second engine was created while one runs; the old one is replaced");
    gEngine = this;
    HandleTable::newEpoch();
    Device::setFacts(options_.device);
    Random::seed(static_cast<int64_t>(options_.seed));
    // All three clocks start level; 2.5 s becomes 2500000 us, and any fraction of a microsecond is
    // cut off.
    clock_.nowUs = clock_.realNowUs = clock_.fixedNowUs = static_cast<int64_t>(options_.startTime * 1e6);
    input_.makeCurrent();
    world_ = std::make_unique<World>();
    scheduler_ = std::make_unique<Scheduler>(clock_);
    world_->setClock([this] { return clock_.nowUs * 1e-6; });
    world_->onComponentStopped = [this](Component& c) { scheduler_->stopAll(c); };
}

Engine::~Engine() {
    // Routine frames go before the objects their owners point at, services before the world.
    scheduler_.reset();
    // From here findService gives null, even for services still in the list.
    tearingDown_ = true;
    while (!services_.empty()) {
        // The slot leaves the list before its object is destroyed. The list is checked again each
        // time round, so a service added by a destructor is destroyed too.
        auto object = std::move(services_.back().object);
        services_.pop_back();
        object.reset();
    }
    world_.reset();
    HandleTable::newEpoch();
    // A newer engine may have taken over as current; clearing the pointer then would unregister
    // it.
    if (gEngine == this) gEngine = nullptr;
}

Engine::HookToken Engine::addPhaseHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& v = hooks_[static_cast<int>(phase)];
    HookToken token = nextHook_++;
    // Equal orders keep insertion order: with hooks at 0, 0 and 5, a new 0 goes third.
    auto at = std::upper_bound(v.begin(), v.end(), order, [](int o, const auto& x) { return o < x->order; });
    v.insert(at, std::make_shared<Hook>(Hook{token, order, std::move(fn)}));
    return token;
}

void Engine::removePhaseHook(HookToken token) {
    for (auto& v : hooks_)
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& h) { return h->token == token; }),
                v.end());
}

void Engine::runHooks(FramePhase phase) {
    auto& v = hooks_[static_cast<int>(phase)];
    if (v.empty()) return;
    // Hooks may add or remove hooks: run a snapshot, kept in a reused buffer (no allocation per frame).
    auto& snapshot = hookScratch_[static_cast<int>(phase)];
    if (!snapshot.empty()) {
        // Re-entered (a hook ran a frame): fall back to a local copy.
        auto local = v;
        for (auto& h : local) h->fn();
        return;
    }
    snapshot.assign(v.begin(), v.end());
    // The snapshot shares ownership, so a hook removed during this pass still runs in it, and one
    // added waits for the next pass.
    for (auto& h : snapshot) {
        try {
            h->fn();
        } catch (const std::exception& e) {
            log::exception(std::string("exception in a frame hook: ") + e.what());
        }
    }
    // Must end empty: leftover entries would look like re-entry to the next call. Clearing also
    // drops the last hold on removed hooks.
    snapshot.clear();
}

void Engine::fixedStep() {
    clock_.inFixedStep = true;
    clock_.fixedNowUs += Clock::kFixedStepUs;
    ++clock_.physicsSteps;
    world_->runPendingStarts();
    world_->dispatch(CallbackList::PhysicsStep);
    runHooks(FramePhase::Physics);
    scheduler_->runPhysicsStep();
    clock_.inFixedStep = false;
}

void Engine::frame(double realDt) {
    // 1. Clocks.
    clock_.advance(realDt);
    log::setFrame(clock_.frameCount);
    // 2. Input.
    input_.beginFrame();
    runHooks(FramePhase::Input);
    // 3. Pending starts.
    world_->runPendingStarts();
    // 4. Fixed steps.
    while (clock_.accumulatorUs >= Clock::kFixedStepUs) {
        // With 50000 us accumulated, two steps run and 10000 us carries over to later frames.
        clock_.accumulatorUs -= Clock::kFixedStepUs;
        fixedStep();
    }
    // 5. Input dispatch.
    runHooks(FramePhase::InputDispatch);
    // 6. Starts, then onFrame.
    world_->runPendingStarts();
    world_->dispatch(CallbackList::Frame);
    // 7. Routines due.
    scheduler_->runDue();
    // 8. Animation.
    runHooks(FramePhase::Animation);
    // 9. Late frame.
    world_->dispatch(CallbackList::LateFrame);
    // 10. Scene swap.
    runHooks(FramePhase::SceneSwap);
    // 11. Visibility.
    runHooks(FramePhase::Visibility);
    // 12. Render, then the GUI pass.
    runHooks(FramePhase::Render);
    world_->dispatch(CallbackList::Gui);
    runHooks(FramePhase::AfterGui);
    // 13. End of frame.
    runHooks(FramePhase::EndOfFrame);
    scheduler_->runEndOfFrame();
    runHooks(FramePhase::Present);
    // 14. Destroys.
    runHooks(FramePhase::Destroy);
    world_->destroyPhase(clock_.nowUs * 1e-6);
}

void Engine::requestQuit() {
    quitRequested_ = true;
    if (quitRaised_) return;
    // Set before raising, so a handler that calls requestQuit again returns early instead of
    // recursing.
    quitRaised_ = true;
    quitting();
    world_->broadcastQuit();
}

void Engine::setTimeSinceStart(double seconds) {
    // Also rejects NaN. Only the scaled clock moves; the accumulator is untouched, so a jump
    // triggers no fixed steps.
    if (!(seconds >= 0)) return;
    clock_.nowUs = static_cast<int64_t>(seconds * 1e6);
}

}  // namespace engine
