// The game executable: a window by default, or headless with --headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/options.h"
#include "app/render_demo.h"
#include "platform/base/log.h"
#include "platform/data/paths.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/window.h"
#include "platform/time/engine.h"

#ifndef RACEGAME_WINDOW_TITLE
#define RACEGAME_WINDOW_TITLE "Race Game"
#endif

namespace {

const char* kNoDisplay = "no display: run with --headless --frames N, or under xvfb-run\n";

void startFirstScene(const app::Options& opt) {
    engine::render::registerTypes();
    const std::string layers = engine::paths::contentRoot() + "/project/sorting_layers.json";
    if (std::FILE* f = std::fopen(layers.c_str(), "rb")) {
        std::fclose(f);
        engine::SortingLayers::current().loadFile(layers);
    }
    // The data layer's start goes here (engine::Scenes::startFirst(), or the build-list scene named by
    // --scene); until then the demo is built in code and everything else starts an empty scene.
    if (opt.scene == "render_demo") {
        app::buildRenderDemo();
    } else {
        if (!opt.scene.empty())
            engine::log::error("unknown scene '" + opt.scene + "'; starting the first one");
        engine::World::current().replaceScenes("boot", 0, [](engine::Scene&) {});
    }
    engine::log::info("engine started");
}

engine::EngineOptions engineOptions(const app::Options& opt, bool headless) {
    engine::EngineOptions eo;
    eo.seed = opt.seed;
    eo.headless = headless;
    eo.device.language = engine::detectDesktopLanguage();
    eo.device.screenWidth = opt.width;
    eo.device.screenHeight = opt.height;
    return eo;
}

int runHeadless(const app::Options& opt) {
    engine::Engine engine(engineOptions(opt, true));
    // The recording backend (recording off) by default; --software renders real pixels offscreen.
    if (opt.software && !engine::RenderSystem::current().useOffscreenBackend(opt.width, opt.height)) return 1;
    startFirstScene(opt);
    for (int i = 0; i < opt.frames && !engine.quitRequested(); ++i) engine.frame(opt.dt);
    engine.requestQuit();
    return 0;
}

int runWindow(const app::Options& opt) {
    if (!engine::Window::displayAvailable()) {
        std::fprintf(stderr, "%s", kNoDisplay);
        return 2;
    }
    engine::Engine engine(engineOptions(opt, false));
    engine::Window window;
    // The settings store writes the screen keys from window.screenChanged (wired with the data layer).
    if (!window.open(RACEGAME_WINDOW_TITLE, opt.width, opt.height, opt.software)) {
        std::fprintf(stderr, "%s", kNoDisplay);
        return 2;
    }
    engine.addPhaseHook(engine::FramePhase::Input, [&] {
        if (!window.pumpEvents(engine.input())) engine.requestQuit();
    });
    startFirstScene(opt);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frames = 0;
    while (!engine.quitRequested()) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.frame(dt);
        if (opt.frames > 0 && ++frames >= opt.frames) engine.requestQuit();
        int fps = engine.clock().targetFrameRate > 0 ? engine.clock().targetFrameRate : 60;
        auto next =
            now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    if (!app::parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (opt.help) {
        std::printf("%s", app::usage());
        return 0;
    }
    return opt.headless ? runHeadless(opt) : runWindow(opt);
}
