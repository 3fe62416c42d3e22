#include "app/startup.h"

#include <chrono>
#include <string>

#include "app/type_registry.h"
#include "core/app/App.h"
#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/data/settings.h"
#include "platform/device/quit_signals.h"
#include "platform/engine/main_camera_pick.h"
#include "platform/input/hit_test.h"
#include "platform/input/input_query.h"
#include "platform/physics/physics.h"
#include "platform/render/sorting_layers.h"

namespace app {

engine::EngineOptions engineOptions(const Options& opt, bool headless) {
    engine::EngineOptions eo;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    eo.seed =
        runSeed(opt, headless,
                static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    engine::log::info("random seed " + std::to_string(eo.seed));
    eo.headless = headless;
    eo.device.language = engine::detectDesktopLanguage();
    eo.device.screenWidth = opt.width;
    eo.device.screenHeight = opt.height;
    eo.device.persistentDir = opt.dataDir;
    eo.device.readOnlyDir = opt.readOnlyDir;
    return eo;
}

namespace {
void loadProjectSettings() {
    const std::string project = engine::paths::contentRoot() + "/project/";
    if (engine::files::exists(project + "sorting_layers.json"))
        engine::SortingLayers::current().loadFile(project + "sorting_layers.json");
    if (engine::files::exists(project + "physics2d.json"))
        engine::Physics::loadSettings(project + "physics2d.json");
    if (engine::files::exists(project + "input_map.json"))
        engine::input::setInputMap(engine::InputMap::load(project + "input_map.json"));
}
}  // namespace

bool startGame(const Options& opt) {
    if (!opt.resourceDir.empty()) engine::paths::setResourceRoot(opt.resourceDir);
    registerAllTypes();
    loadProjectSettings();
    engine::input::setWorldPick(engine::input::mainCameraPick);
    engine::installQuitSignals();
    // Read the store now, so a corrupt file is reported at start rather than at first use.
    (void)engine::Settings::hasKey("FirstRun");

    bool ok = true;
    if (!opt.scene.empty()) {
        // Started like the first scene, and the core brought up as the first scene's starter does.
        if (engine::Scenes::startAt(opt.scene)) {
            game::App::IsReady();
        } else {
            engine::log::error("unknown scene '" + opt.scene + "'; starting the first one");
            ok = engine::Scenes::startFirst();
        }
    } else {
        ok = engine::Scenes::startFirst();
    }
    engine::log::info("engine started");
    return ok;
}

}  // namespace app
