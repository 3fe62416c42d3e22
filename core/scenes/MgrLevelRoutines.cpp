// The load routines of MgrLevel and the steps they are made of.
#include "core/resources/MgrBundle.h"
#include "core/scenes/FadeScene.h"
#include "core/scenes/MgrLevel.h"
#include "platform/base/log.h"
#include "platform/data/bundle.h"
#include "platform/data/numbers.h"
#include "platform/data/resources.h"
#include "platform/time/clock.h"

// Ends the routine when the awaited step could not finish.
#define MGRLEVEL_STEP(step) \
    co_await (step);        \
    if (run->failed) co_return

namespace game {

void MgrLevel::Step(const std::string& step) {
    if (observer_) observer_(step, engine::Time::now());
}

// Wraps a load routine so that its request and bundle are released however it ends. The guard
// lives in the coroutine frame, so its destructor runs on a normal end, after a failed step and
// when the routine is stopped. After Unload or Fail the run holds neither, and the guard has
// nothing left to do.
engine::Routine MgrLevel::Guarded(RunPtr run, engine::Routine body) {
    // Also when the routine is stopped: the request goes, a bundle still held is let go.
    struct Guard {
        engine::Ref<MgrLevel> level;
        RunPtr run;
        ~Guard() {
            // The loader may already be gone when the frame is destroyed, while the run is kept
            // alive by its shared pointer.
            if (MgrLevel* l = level.get()) l->DisposeRequest(run);
            if (run->bundle && run->bundle->loaded()) run->bundle->unload(false);
            run->bundle.reset();
        }
    } guard{engine::Ref<MgrLevel>(this), run};
    co_await body;
}

void MgrLevel::DisposeRequest(const RunPtr& run) {
    // All runs share the one bundleRequest member. If run A made request 3 and run B then made
    // request 4, A must not reset it, so A just drops its own number.
    if (run->requestSerial != 0 && run->requestSerial == requestSerial_) bundleRequest = engine::WebRequest();
    run->requestSerial = 0;
}

engine::Routine MgrLevel::Wait(float seconds) {
    Step("wait(" + engine::formatFloat(seconds) + ")");
    co_await engine::wait::seconds(seconds);
}

void MgrLevel::FadeOut() {
    Step("fadeOut");
    FadeScene::FadeOut();
}

void MgrLevel::FadeIn() {
    Step("fadeIn");
    FadeScene::FadeIn();
}

void MgrLevel::Cleanup() {
    Step("cleanup");
    CleanupBeforeSceneChange();
}

// Differs from Load in calling load instead of loadAsync; both poll the operation once per frame
// and leave a failure to Fail.
engine::Routine MgrLevel::LoadNow(RunPtr run, std::string scene) {
    Step("loadNow(" + scene + ")");
    engine::LoadOp op = engine::Scenes::load(scene);
    while (!op->done()) co_await engine::wait::nextFrame();
    if (op->failed()) Fail(run);
}

engine::Routine MgrLevel::Load(RunPtr run, std::string scene) {
    Step("load(" + scene + ")");
    engine::LoadOp op = engine::Scenes::loadAsync(scene);
    while (!op->done()) co_await engine::wait::nextFrame();
    if (op->failed()) Fail(run);
}

void MgrLevel::Request(const RunPtr& run) {
    Step("request");
    bundleRequest = engine::WebRequest::getBundle(bundleBaseUrl + run->scene + MgrBundle::BundleExtension);
    // Taking a new number makes the request of any older run stale.
    run->requestSerial = ++requestSerial_;
}

engine::Routine MgrLevel::Fetch(RunPtr run, bool withProgress) {
    Step("fetch");
    // The waits between Request and Fetch give a newer load time to replace the shared request,
    // and sending it here would send the other run's.
    if (run->requestSerial != requestSerial_) {
        // A later load replaced this run's request.
        Fail(run);
        co_return;
    }
    bundleRequest.send();
    // The number is tested again after each frame, before the request is read, because another
    // load can replace it during the wait.
    while (run->requestSerial == requestSerial_ && !bundleRequest.isDone()) {
        // An error ends the wait even when the request does not yet count as done.
        if (!bundleRequest.error().empty()) break;
        if (withProgress)
            engine::log::info(run->scene + " load progress : " +
                              engine::formatFloat(bundleRequest.downloadProgress()) + "%");
        co_await engine::wait::nextFrame();
    }
    if (run->requestSerial != requestSerial_) {
        Fail(run);
        co_return;
    }
    // A successful answer without a bundle is a failure too.
    if (bundleRequest.result() != engine::WebResult::Success || !bundleRequest.bundle()) {
        engine::log::info(bundleRequest.error());
        Fail(run);
        co_return;
    }
    engine::log::info(run->scene + " load over !");
    // The run keeps its own pointer, so the bundle no longer depends on the shared request.
    run->bundle = bundleRequest.bundle();
}

engine::Routine MgrLevel::Held(RunPtr run) {
    Step("held(" + run->scene + ")");
    run->held = engine::Scenes::loadAsync(run->scene);
    // Set right after the start so the scene cannot take over before Activate. A held load may not
    // reach done, which is why the loop also stops at 85 percent progress.
    run->held->allowActivation = false;
    heldSceneLoad = run->held;
    engine::LoadOp op = run->held;
    while (!op->done() && op->progress() < kHeldProgress) co_await engine::wait::nextFrame();
    if (op->failed()) Fail(run);
}

void MgrLevel::Activate(const RunPtr& run) {
    Step("activate");
    if (run->held) run->held->allowActivation = true;
}

void MgrLevel::ClearHeld(const RunPtr& run) {
    // A newer run may have stored its own held load here, and that one must stay.
    if (heldSceneLoad == run->held) heldSceneLoad.reset();
    run->held.reset();
}

void MgrLevel::Unload(const RunPtr& run) {
    Step("unload");
    // Called after the scene load, since the scene is read from this bundle.
    if (run->bundle) run->bundle->unload(false);
    run->bundle.reset();
    DisposeRequest(run);
}

void MgrLevel::Completion(const RunPtr& run) {
    Step("completed(" + run->scene + ")");
    // Handlers run before the lists are cleared. Subscriptions to both events therefore last until
    // the next completed custom load, and a listener that wants more must subscribe again.
    OnLoadCompleted(run->scene);
    OnLoadStarted.clear();
    OnLoadCompleted.clear();
}

void MgrLevel::Release() {
    Step("release");
    engine::ResourceStore& store = engine::ResourceStore::current();
    store.releaseUnusedAssets();
    store.collectGarbage();
}

void MgrLevel::LogName(const RunPtr& run) {
    Step("log(" + run->scene + ")");
    engine::log::info(run->scene);
}

// Common end of a load that cannot go on. It releases what the run holds, then sets the failed
// flag that MGRLEVEL_STEP tests, and touches the shared flag and overlay last, when the run is
// still the newest.
void MgrLevel::Fail(const RunPtr& run) {
    Step("failed(" + run->scene + ")");
    engine::log::error("MgrLevel: could not load \"" + run->scene + "\"");
    DisposeRequest(run);
    if (run->bundle && run->bundle->loaded()) run->bundle->unload(false);
    run->bundle.reset();
    ClearHeld(run);
    run->failed = true;
    // An older load failing while a newer one runs leaves the flag and the overlay to the newer one.
    if (run->serial != acceptedSerial_) return;
    isLoading = false;
    // Uses Current so that a failure does not create an overlay just to fade it. An overlay
    // already clearing is left to finish.
    if (FadeScene* fade = FadeScene::Current(); fade && fade->IsWhiteOrTurningWhite()) FadeScene::FadeIn();
}

// 1
engine::Routine MgrLevel::LoadDefault(RunPtr run) {
    co_await Wait(run->delay);
    Cleanup();
    // The last step, so the failed flag needs no test after it.
    co_await LoadNow(run, run->scene);
}

// 2
engine::Routine MgrLevel::LoadFadeAsync(RunPtr run, bool finalFadeIn) {
    co_await Wait(run->delay);
    FadeOut();
    // At 3 per second the overlay reaches about 0.9 alpha in this time, so the clean-up happens
    // behind near white.
    co_await Wait(0.3f);
    Cleanup();
    // The macro expands to two statements, so it cannot be the body of an if without braces. Its
    // co_return ends this routine, and Guarded then finishes.
    MGRLEVEL_STEP(Load(run, run->scene));
    if (finalFadeIn) FadeIn();
}

// 3
engine::Routine MgrLevel::LoadStreamAsync(RunPtr run) {
    Request(run);
    co_await Wait(run->delay);
    // Comes before Fetch, so the clean-up that unloads all bundles runs before this run has one.
    Cleanup();
    MGRLEVEL_STEP(Fetch(run, true));
    MGRLEVEL_STEP(Load(run, run->scene));
    Unload(run);
}

// 4
engine::Routine MgrLevel::LoadCustomAsync(RunPtr run) {
    Request(run);
    co_await Wait(run->delay);
    Cleanup();
    MGRLEVEL_STEP(Fetch(run, true));
    // Here the extra wait falls between the finished download and the start of the scene load.
    co_await Wait(run->extraWait);
    MGRLEVEL_STEP(Load(run, run->scene));
    Unload(run);
    // Comes after the last step that can fail, so a failed load does not raise OnLoadCompleted.
    Completion(run);
}

// 5
engine::Routine MgrLevel::LoadStreamFadeAsync(RunPtr run, bool finalFadeIn) {
    Request(run);
    co_await Wait(run->delay);
    FadeOut();
    co_await Wait(0.3f);
    Cleanup();
    MGRLEVEL_STEP(Fetch(run, true));
    MGRLEVEL_STEP(Load(run, run->scene));
    // Starts the fade and returns at once, so the bundle is unloaded while the overlay is still
    // clearing.
    if (finalFadeIn) FadeIn();
    Unload(run);
}

// 6
engine::Routine MgrLevel::LoadLoadingFadeAsync(RunPtr run, bool fadeFirst, bool fadeLast) {
    co_await Wait(run->delay);
    if (fadeFirst) {
        FadeOut();
        co_await Wait(0.3f);
    }
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    FadeIn();
    // An extraWait of 0.5 shows "Loading" for 1.5 s. The completed load of "Loading" clears
    // isLoading during this time, so a newer load can be accepted here.
    co_await Wait(run->extraWait + 1.0f);
    FadeOut();
    co_await Wait(0.3f);
    LogName(run);
    MGRLEVEL_STEP(Load(run, run->scene));
    if (fadeLast) FadeIn();
    // Frees what was used by "Loading" alone, now that the target scene has replaced it.
    Release();
}

// 7
engine::Routine MgrLevel::LoadLoadingCustomAsync(RunPtr run) {
    Request(run);
    co_await Wait(run->delay);
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    co_await Wait(0.3f);
    // The download starts once "Loading" is on screen, although the request was made at the
    // beginning.
    MGRLEVEL_STEP(Fetch(run, true));
    co_await Wait(run->extraWait);
    MGRLEVEL_STEP(Load(run, run->scene));
    Unload(run);
    Completion(run);
}

// 8
engine::Routine MgrLevel::LoadLoadingStreamFadeAsync(RunPtr run) {
    Request(run);
    co_await Wait(run->delay);
    FadeOut();
    co_await Wait(0.3f);
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    FadeIn();
    // False leaves out the progress line per frame.
    MGRLEVEL_STEP(Fetch(run, false));
    co_await Wait(run->extraWait);
    FadeOut();
    // No wait after FadeOut: the load runs while the screen turns white.
    MGRLEVEL_STEP(Load(run, run->scene));
    FadeIn();
    Unload(run);
}

// 9
engine::Routine MgrLevel::LoadLoadingCacheStreamFadeAsync(RunPtr run, bool finalFadeIn) {
    Request(run);
    co_await Wait(run->delay);
    FadeOut();
    co_await Wait(0.3f);
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    FadeIn();
    MGRLEVEL_STEP(Fetch(run, false));
    // Must follow Fetch, because the scene comes from the fetched bundle. It is loaded behind
    // "Loading" and held there.
    MGRLEVEL_STEP(Held(run));
    co_await Wait(run->extraWait);
    FadeOut();
    co_await Wait(0.3f);
    // Activated once the overlay is nearly white, so the switch is hidden; the next wait gives the
    // new scene time to appear before the fade in.
    Activate(run);
    co_await Wait(0.3f);
    ClearHeld(run);
    if (finalFadeIn) FadeIn();
    Unload(run);
}

// 10
engine::Routine MgrLevel::LoadLoadingCustomCacheStreamFadeAsync(RunPtr run, bool fadeFirst, bool fadeLast) {
    Request(run);
    co_await Wait(run->delay);
    if (fadeFirst) {
        FadeOut();
        co_await Wait(0.3f);
    }
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    // fadeFirst governs the fades on both sides of the change to "Loading", and fadeLast those
    // around the target scene.
    if (fadeFirst) FadeIn();
    MGRLEVEL_STEP(Fetch(run, false));
    MGRLEVEL_STEP(Held(run));
    co_await Wait(run->extraWait);
    if (fadeLast) FadeOut();
    co_await Wait(0.3f);
    Activate(run);
    co_await Wait(0.3f);
    ClearHeld(run);
    if (fadeLast) FadeIn();
    Unload(run);
}

// 11
engine::Routine MgrLevel::LoadCustomAsyncBuiltIn(RunPtr run) {
    co_await Wait(run->delay);
    Cleanup();
    // No "Loading" scene in this mode, so the extra wait passes in the old scene after its
    // clean-up.
    co_await Wait(run->extraWait);
    MGRLEVEL_STEP(Load(run, run->scene));
    Completion(run);
}

// 12
engine::Routine MgrLevel::LoadLoadingCustomAsyncBuiltIn(RunPtr run) {
    co_await Wait(run->delay);
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    co_await Wait(0.3f);
    // Kept apart from the fixed wait, so the step observer sees two waits.
    co_await Wait(run->extraWait);
    MGRLEVEL_STEP(Load(run, run->scene));
    Completion(run);
}

// 13
engine::Routine MgrLevel::LoadLoadingCustomFadeAsyncBuiltIn(RunPtr run, bool fadeFirst, bool fadeLast) {
    co_await Wait(run->delay);
    if (fadeFirst) {
        FadeOut();
        co_await Wait(0.3f);
    }
    Cleanup();
    MGRLEVEL_STEP(Load(run, kLoadingScene));
    if (fadeFirst) FadeIn();
    co_await Wait(run->extraWait + 1.0f);
    if (fadeLast) FadeOut();
    // Waits even without a fade, so fadeLast does not change the timing.
    co_await Wait(0.3f);
    LogName(run);
    MGRLEVEL_STEP(Load(run, run->scene));
    if (fadeLast) FadeIn();
    Release();
}

}  // namespace game
