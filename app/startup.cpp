#include "app/startup.h"

#include <chrono>
#include <string>

#include "app/prepare_game.h"
#include "core/app/App.h"
#include "platform/base/log.h"
#include "platform/data/scenes.h"
#include "platform/data/settings.h"
#include "platform/device/quit_signals.h"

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

bool startGame(const Options& opt) {
    GameRoots roots;
    roots.resources = opt.resourceDir;
    prepareGame(roots);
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
