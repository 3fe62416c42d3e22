#include "platform/engine/engine.h"

#include "platform/base/log.h"

namespace engine {
namespace {
Runtime* makeFallbackEngine() { return new Engine(); }

// Any program that links the engine gets an engine, not a bare runtime, as its fallback.
[[maybe_unused]] const bool kFallbackMakerInstalled = [] {
    struct Installer : Runtime {
        static void install() { setFallbackMaker(&makeFallbackEngine); }
    };
    Installer::install();
    return true;
}();
}  // namespace

Engine& Engine::current() {
    if (auto* e = dynamic_cast<Engine*>(&Runtime::current())) return *e;
    // A bare runtime is current (made before the maker was installed): an engine takes its place.
    log::error("the running runtime has no frame loop; starting a headless engine");
    static Engine* replacement = new Engine();
    return *replacement;
}

Engine::Engine(const EngineOptions& options)
    : Runtime(options.seed, options.startTime, options.headless), options_(options) {
    Device::setFacts(options_.device);
    input_.makeCurrent();
}

Engine::~Engine() { input_.releaseCurrent(); }

void Engine::resumeCurrent() {
    Device::setFacts(options_.device);
    input_.makeCurrent();
}

void Engine::frame(double realDt) {
    Clock& clock = this->clock();
    World& world = this->world();
    // 1. Clocks.
    clock.advance(realDt);
    log::setFrame(clock.frameCount);
    // 2. Input.
    input_.beginFrame();
    runHooks(FramePhase::Input);
    // 3. Pending starts.
    world.runPendingStarts();
    // 4. Fixed steps.
    while (clock.accumulatorUs >= Clock::kFixedStepUs) {
        clock.accumulatorUs -= Clock::kFixedStepUs;
        fixedStep();
    }
    // 5. Input dispatch.
    runHooks(FramePhase::InputDispatch);
    // 6. Starts, then onFrame.
    world.runPendingStarts();
    world.dispatch(CallbackList::Frame);
    // 7. Routines due.
    scheduler().runDue();
    // 8. Animation.
    runHooks(FramePhase::Animation);
    // 9. Late frame.
    world.dispatch(CallbackList::LateFrame);
    // 10. Scene swap.
    runHooks(FramePhase::SceneSwap);
    // 11. Visibility.
    runHooks(FramePhase::Visibility);
    // 12. Render, then the GUI pass.
    runHooks(FramePhase::Render);
    world.dispatch(CallbackList::Gui);
    runHooks(FramePhase::AfterGui);
    // 13. End of frame.
    runHooks(FramePhase::EndOfFrame);
    scheduler().runEndOfFrame();
    runHooks(FramePhase::Present);
    // 14. Destroys.
    runHooks(FramePhase::Destroy);
    world.destroyPhase(clock.nowUs * 1e-6);
}

}  // namespace engine
