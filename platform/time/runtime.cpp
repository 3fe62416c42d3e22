#include "platform/time/runtime.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/base/log.h"
#include "platform/base/random.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
Runtime* gFallback = nullptr;  // made once, never ended
Runtime* (*gFallbackMaker)() = nullptr;
// Hook tokens are unique over the process, so a token of an ended runtime never removes another's hook.
Runtime::HookToken gNextHook = 1;

class BareRuntime : public Runtime {
   public:
    BareRuntime() : Runtime(1, 0, true) {}
};
}  // namespace

Runtime& Runtime::current() {
    if (!gCurrent) {
        log::error("no engine is running; starting a headless one");
        // The maker's runtime makes itself current in its constructor.
        gFallback = gFallbackMaker ? gFallbackMaker() : new BareRuntime();
        gCurrent = gFallback;
    }
    return *gCurrent;
}
bool Runtime::exists() { return gCurrent != nullptr; }
Runtime* Runtime::find() { return gCurrent; }
void Runtime::setFallbackMaker(FallbackMaker maker) { gFallbackMaker = maker; }

Runtime::Runtime(uint64_t seed, double startTime, bool headless) : headless_(headless) {
    if (gCurrent && gCurrent != gFallback)
        log::error("a second engine was created while one runs; the old one is replaced");
    gCurrent = this;
    HandleTable::newEpoch();
    Random::seed(static_cast<int64_t>(seed));
    clock_.nowUs = clock_.realNowUs = clock_.fixedNowUs = static_cast<int64_t>(startTime * 1e6);
    world_ = std::make_unique<World>();
    world_->makeCurrent();
    scheduler_ = std::make_unique<Scheduler>(clock_);
    world_->setClock([this] { return clock_.nowUs * 1e-6; });
    world_->onComponentStopped = [this](Component& c) { scheduler_->stopAll(c); };
}

Runtime::~Runtime() {
    // Routine frames go before the objects their owners point at, services before the world.
    scheduler_.reset();
    tearingDown_ = true;
    while (!services_.empty()) {
        auto object = std::move(services_.back().object);
        services_.pop_back();
        object.reset();
    }
    world_.reset();
    HandleTable::newEpoch();
    if (gFallback == this) gFallback = nullptr;
    if (gCurrent == this) {
        gCurrent = gFallback;
        if (gCurrent) {
            gCurrent->world_->makeCurrent();
            gCurrent->resumeCurrent();
        }
    }
}

Runtime::HookToken Runtime::addPhaseHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& v = hooks_[static_cast<int>(phase)];
    HookToken token = gNextHook++;
    auto at = std::upper_bound(v.begin(), v.end(), order, [](int o, const auto& x) { return o < x->order; });
    v.insert(at, std::make_shared<Hook>(Hook{token, order, std::move(fn)}));
    return token;
}

void Runtime::removePhaseHook(HookToken token) {
    for (auto& v : hooks_)
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& h) { return h->token == token; }),
                v.end());
}

void Runtime::runHooks(FramePhase phase) {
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
    for (auto& h : snapshot) {
        try {
            h->fn();
        } catch (const std::exception& e) {
            log::exception(std::string("exception in a frame hook: ") + e.what());
        }
    }
    snapshot.clear();
}

void Runtime::fixedStep() {
    clock_.inFixedStep = true;
    clock_.fixedNowUs += Clock::kFixedStepUs;
    ++clock_.physicsSteps;
    world_->runPendingStarts();
    world_->dispatch(CallbackList::PhysicsStep);
    runHooks(FramePhase::Physics);
    scheduler_->runPhysicsStep();
    clock_.inFixedStep = false;
}

void Runtime::requestQuit() {
    quitRequested_ = true;
    if (quitRaised_) return;
    quitRaised_ = true;
    quitting();
    world_->broadcastQuit();
}

void Runtime::setTimeSinceStart(double seconds) {
    if (!(seconds >= 0)) return;
    clock_.nowUs = static_cast<int64_t>(seconds * 1e6);
}

}  // namespace engine
