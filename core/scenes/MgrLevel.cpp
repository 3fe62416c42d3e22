/*
 * Decides whether a scene change may start and picks the routine that carries it out. Both
 * LoadScene forms end in StartLoad, which takes isLoading as a lock, removes the back-key handler,
 * raises OnLoadStarted and fills the Run shared by the routine and its steps. The lock is let go
 * some time after a completed scene load, or when the newest load fails. Until then calls are
 * refused, and LoadSceneWhenFree repeats them.
 */
#include "core/scenes/MgrLevel.h"

#include "core/app/App.h"
#include "core/resources/BundleFile.h"
#include "core/ui/QuitApp.h"
#include "platform/base/log.h"
#include "platform/data/paths.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {

void MgrLevel::onCreate() {
    // Android's folder path is already an address.
    const std::string folder = engine::paths::readOnlyData() + "/";
    bundleBaseUrl =
        engine::Device::platform() == engine::DevicePlatform::Android ? folder : "file://" + folder;
}

void MgrLevel::onEnable() {
    // The handler holds a reference instead of this, so an event after the loader is gone does
    // nothing.
    engine::Ref<MgrLevel> self(this);
    loadedToken_ = engine::Scenes::loaded().add([self](const engine::Scene& scene, engine::LoadMode mode) {
        if (MgrLevel* level = self.get()) level->OnSceneLoaded(scene, mode);
    });
}

void MgrLevel::onDisable() {
    // Pairs with onEnable, so disabling and enabling again leaves one handler and not two.
    engine::Scenes::loaded().remove(loadedToken_);
    loadedToken_ = 0;
}

bool MgrLevel::LoadScene(const std::string& sceneName, float delay, SceneLoadMode mode, float extraWait,
                         bool fadeFirst, bool fadeLast) {
    const bool accepted = StartLoad(sceneName, delay, mode, extraWait, fadeFirst, fadeLast);
    if (loadObserver_) loadObserver_({sceneName, delay, mode, extraWait, fadeFirst, fadeLast, accepted});
    return accepted;
}

bool MgrLevel::StartLoad(const std::string& sceneName, float delay, SceneLoadMode mode, float extraWait,
                         bool fadeFirst, bool fadeLast) {
    // Tested before anything is changed, so a refused call leaves the running load's target and
    // serial alone.
    if (isLoading) return false;
    const int modeValue = static_cast<int>(mode);
    if (modeValue < 0 || modeValue >= kSceneLoadModeCount) {
        engine::log::error("MgrLevel: unknown load mode " + std::to_string(modeValue));
        return false;
    }
    // Set before OnLoadStarted is raised, so a handler that calls LoadScene is refused instead of
    // starting a second load.
    isLoading = true;
    // The back key does nothing during a scene change.
    if (QuitApp* quit = engine::findFirst<QuitApp>()) engine::destroy(&quit->object());
    targetScene = sceneName;
    OnLoadStarted(sceneName);
    auto run = std::make_shared<Run>();
    run->scene = sceneName;
    // The flag can be cleared while a routine still waits in "Loading", so two runs can overlap.
    // If run 4 fails after run 5 was accepted, the numbers differ and run 4 leaves the flag and
    // overlay alone.
    run->serial = ++acceptedSerial_;
    run->delay = delay;
    run->extraWait = extraWait;
    const App* app = App::Instance();
    // Without an App the load counts as built-in and makes no bundle request.
    const bool bundleBuild = app && app->_AssetType == AssetType::Bundle;
    startRoutine(Guarded(run, RoutineFor(mode, bundleBuild, run, fadeFirst, fadeLast)));
    return true;
}

// Here extraWait has no default, so calls with one or two arguments go to the long form.
bool MgrLevel::LoadScene(const std::string& sceneName, float delay, float extraWait, SceneLoadMode mode) {
    return LoadScene(sceneName, delay, mode, extraWait, true, true);
}

namespace {

// The name is taken by value because the routine outlives the call that started it.
engine::Routine RetryLoad(std::string sceneName, float delay, SceneLoadMode mode, float extraWait,
                          bool fadeFirst, bool fadeLast) {
    for (;;) {
        co_await engine::wait::nextFrame();
        // Looked up afresh each frame, since the loader may be gone after the wait.
        MgrLevel* level = App::Level();
        if (level && level->LoadScene(sceneName, delay, mode, extraWait, fadeFirst, fadeLast)) co_return;
    }
}

}  // namespace

bool MgrLevel::LoadSceneWhenFree(engine::Component& owner, const std::string& sceneName, float delay,
                                 SceneLoadMode mode, float extraWait, bool fadeFirst, bool fadeLast) {
    if (LoadScene(sceneName, delay, mode, extraWait, fadeFirst, fadeLast)) return true;
    if (!isLoading) return false;  // a bad mode, already logged: retrying would not help
    engine::log::info("scene change refused: " + sceneName);
    // The retry runs on owner and ends with it; once accepted, the load itself runs on the loader.
    owner.startRoutine(RetryLoad(sceneName, delay, mode, extraWait, fadeFirst, fadeLast));
    return false;
}

// Modes that stream a bundle fall back to routines without a request in other builds. The caller's
// fade flags reach LoadingFadeAsync and LoadingCustomCacheStreamFadeAsync, and StreamFadeAsync
// takes fadeLast; the rest ignore them. LoadingCacheStreamFadeInAsync leaves the screen white at
// the end in both builds.
engine::Routine MgrLevel::RoutineFor(SceneLoadMode mode, bool bundleBuild, const RunPtr& run, bool fadeFirst,
                                     bool fadeLast) {
    switch (mode) {
        case SceneLoadMode::Default:
            return LoadDefault(run);
        case SceneLoadMode::FadeAsync:
            return LoadFadeAsync(run, true);
        case SceneLoadMode::StreamAsync:
            return bundleBuild ? LoadStreamAsync(run) : LoadDefault(run);
        case SceneLoadMode::CustomAsync:
            return bundleBuild ? LoadCustomAsync(run) : LoadCustomAsyncBuiltIn(run);
        case SceneLoadMode::StreamFadeAsync:
            return bundleBuild ? LoadStreamFadeAsync(run, fadeLast) : LoadFadeAsync(run, fadeLast);
        case SceneLoadMode::LoadingFadeAsync:
            return LoadLoadingFadeAsync(run, fadeFirst, fadeLast);
        case SceneLoadMode::LoadingCustomAsync:
            return bundleBuild ? LoadLoadingCustomAsync(run) : LoadLoadingCustomAsyncBuiltIn(run);
        case SceneLoadMode::LoadingStreamFadeAsync:
            return bundleBuild ? LoadLoadingStreamFadeAsync(run) : LoadLoadingFadeAsync(run, true, true);
        case SceneLoadMode::LoadingCacheStreamFadeAsync:
            return bundleBuild ? LoadLoadingCacheStreamFadeAsync(run, true)
                               : LoadLoadingFadeAsync(run, true, true);
        case SceneLoadMode::LoadingCacheStreamFadeInAsync:
            return bundleBuild ? LoadLoadingCacheStreamFadeAsync(run, false)
                               : LoadLoadingFadeAsync(run, true, false);
        case SceneLoadMode::LoadingCustomCacheStreamFadeAsync:
            return bundleBuild ? LoadLoadingCustomCacheStreamFadeAsync(run, fadeFirst, fadeLast)
                               : LoadLoadingCustomFadeAsyncBuiltIn(run, fadeFirst, fadeLast);
    }
    return LoadDefault(run);  // not reached: LoadScene checks the mode
}

void MgrLevel::WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length) {
    // The qualified name picks the free function; without it the member would call itself.
    game::WriteBundleFile(path, bytes, length);
}

}  // namespace game
