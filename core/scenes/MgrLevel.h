#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/scenes/SceneLoadMode.h"
#include "platform/base/event.h"
#include "platform/data/scenes.h"
#include "platform/net/web_request.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace engine {
class Bundle;
}

namespace game {

// The only way the game changes scenes. LoadScene refuses while a load runs; otherwise it starts one routine
// on the loader (which lives on the root, so the routine survives the changes it makes): waits, white fades,
// the clean-up between scenes, the scene "Loading" and, in bundle builds, the scene bundle
// bundleBaseUrl + name + ".bundle". Every wait is scaled game time: a load started at time scale 0 waits
// until time runs again (callers restore it first). The routine per mode and build is in core/README.md.
//
// A load that cannot finish (unknown scene, missing "Loading", failed bundle fetch) logs
// "MgrLevel: could not load \"<name>\"", disposes the request, clears heldSceneLoad and ends; the current
// scene (or "Loading") stays. When it is the load accepted last it also clears isLoading and fades the
// overlay back in when it is white or turning white; an older one leaves both to the newer load.
class MgrLevel : public engine::ComponentT<MgrLevel> {
   public:
    using SceneEvent = engine::Event<const std::string&>;
    using SceneHandler = SceneEvent::Handler;
    using Token = SceneEvent::Token;
    // Each step as it starts, with the game time: "wait(0.5)", "fadeOut", "fadeIn", "cleanup", "loadNow(X)",
    // "load(X)", "request", "fetch", "held(X)", "activate", "unload", "completed(X)", "release", "log(X)",
    // "failed(X)".
    using StepObserver = std::function<void(const std::string& step, double gameTime)>;
    // One LoadScene call, accepted or refused (for tests).
    struct LoadCall {
        std::string scene;
        float delay = 0;
        SceneLoadMode mode = SceneLoadMode::Default;
        float extraWait = 0;
        bool fadeFirst = true;
        bool fadeLast = true;
        bool accepted = false;
    };
    using LoadObserver = std::function<void(const LoadCall&)>;

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr float kHeldProgress = 0.85f;

    SceneEvent OnSceneChanging;  // raised by the clean-up with targetScene
    SceneEvent OnLoadStarted;    // raised when a load is accepted
    SceneEvent OnLoadCompleted;  // raised at the end of the custom routines
    std::string bundleBaseUrl;
    bool isLoading = false;
    engine::WebRequest bundleRequest;
    engine::LoadOp heldSceneLoad;
    std::string targetScene;

    static void declareFields(engine::Fields<MgrLevel>& f) {
        f("bundleBaseUrl", &MgrLevel::bundleBaseUrl);
        f("isLoading", &MgrLevel::isLoading);
        f("targetScene", &MgrLevel::targetScene);
    }

    Token SubscribeSceneChanging(SceneHandler fn) { return OnSceneChanging.add(std::move(fn)); }
    void UnsubscribeSceneChanging(Token t) { OnSceneChanging.remove(t); }
    Token SubscribeLoadStarted(SceneHandler fn) { return OnLoadStarted.add(std::move(fn)); }
    void UnsubscribeLoadStarted(Token t) { OnLoadStarted.remove(t); }
    Token SubscribeLoadCompleted(SceneHandler fn) { return OnLoadCompleted.add(std::move(fn)); }
    void UnsubscribeLoadCompleted(Token t) { OnLoadCompleted.remove(t); }

    // False (and nothing else) while a load runs, or for a mode outside 0..10 (with an error).
    bool LoadScene(const std::string& sceneName, float delay = 0, SceneLoadMode mode = SceneLoadMode::Default,
                   float extraWait = 0, bool fadeFirst = true, bool fadeLast = true);
    // The short form: both fade flags set.
    bool LoadScene(const std::string& sceneName, float delay, float extraWait,
                   SceneLoadMode mode = SceneLoadMode::Default);
    // For changes started by a timer or a routine: LoadScene now, or, while the loader refuses, once per
    // frame from a routine on owner (it ends with owner's scene) until accepted, with one log line
    // "scene change refused: <name>". True when accepted at once.
    bool LoadSceneWhenFree(engine::Component& owner, const std::string& sceneName, float delay,
                           SceneLoadMode mode, float extraWait = 0, bool fadeFirst = true,
                           bool fadeLast = true);

    // Audio registries, bundles, utilities, OnSceneChanging, UI graphics and listeners, tweens, assets.
    void CleanupBeforeSceneChange();
    // After every completed scene load, whoever loaded it.
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);
    void ClearLoadingFlag() { isLoading = false; }

    void SetStepObserver(StepObserver fn) { observer_ = std::move(fn); }
    void SetLoadObserver(LoadObserver fn) { loadObserver_ = std::move(fn); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

   private:
    // One accepted load: its arguments and what its steps hold.
    struct Run {
        std::string scene;
        uint64_t serial = 0;  // which accepted load this is
        float delay = 0;
        float extraWait = 0;
        uint64_t requestSerial = 0;  // the bundleRequest this run made (0: none)
        std::shared_ptr<engine::Bundle> bundle;
        engine::LoadOp held;
        bool failed = false;
    };
    using RunPtr = std::shared_ptr<Run>;

    bool StartLoad(const std::string& sceneName, float delay, SceneLoadMode mode, float extraWait,
                   bool fadeFirst, bool fadeLast);
    engine::Routine Guarded(RunPtr run, engine::Routine body);
    engine::Routine RoutineFor(SceneLoadMode mode, bool bundleBuild, const RunPtr& run, bool fadeFirst,
                               bool fadeLast);

    // The thirteen routines.
    engine::Routine LoadDefault(RunPtr run);
    engine::Routine LoadFadeAsync(RunPtr run, bool finalFadeIn);
    engine::Routine LoadStreamAsync(RunPtr run);
    engine::Routine LoadCustomAsync(RunPtr run);
    engine::Routine LoadStreamFadeAsync(RunPtr run, bool finalFadeIn);
    engine::Routine LoadLoadingFadeAsync(RunPtr run, bool fadeFirst, bool fadeLast);
    engine::Routine LoadLoadingCustomAsync(RunPtr run);
    engine::Routine LoadLoadingStreamFadeAsync(RunPtr run);
    engine::Routine LoadLoadingCacheStreamFadeAsync(RunPtr run, bool finalFadeIn);
    engine::Routine LoadLoadingCustomCacheStreamFadeAsync(RunPtr run, bool fadeFirst, bool fadeLast);
    engine::Routine LoadCustomAsyncBuiltIn(RunPtr run);
    engine::Routine LoadLoadingCustomAsyncBuiltIn(RunPtr run);
    engine::Routine LoadLoadingCustomFadeAsyncBuiltIn(RunPtr run, bool fadeFirst, bool fadeLast);

    // Steps. The awaited ones set run->failed (after the recovery) when the load cannot go on.
    engine::Routine Wait(float seconds);
    void FadeOut();
    void FadeIn();
    void Cleanup();
    engine::Routine LoadNow(RunPtr run, std::string scene);
    engine::Routine Load(RunPtr run, std::string scene);
    void Request(const RunPtr& run);
    engine::Routine Fetch(RunPtr run, bool withProgress);
    engine::Routine Held(RunPtr run);
    void Activate(const RunPtr& run);
    void ClearHeld(const RunPtr& run);
    void Unload(const RunPtr& run);
    void Completion(const RunPtr& run);
    void Release();
    void LogName(const RunPtr& run);
    void Fail(const RunPtr& run);

    void Step(const std::string& step);
    void DisposeRequest(const RunPtr& run);
    // The same as MgrBundle's file writer; nothing calls it at present.
    void WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length);

    StepObserver observer_;
    LoadObserver loadObserver_;
    Token loadedToken_ = 0;
    uint64_t requestSerial_ = 0;
    uint64_t acceptedSerial_ = 0;  // the load accepted last
};

}  // namespace game
