// The game executable: a window by default, or headless with --headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/options.h"
#include "platform/base/log.h"
#include "platform/render/window.h"
#include "platform/time/engine.h"

#ifndef RACEGAME_WINDOW_TITLE
#define RACEGAME_WINDOW_TITLE "Race Game"
#endif

namespace {

void startFirstScene() {
    // Until scenes come from data, a code-built empty scene.
    engine::World::current().replaceScenes("boot", 0, [](engine::Scene&) {});
    engine::log::info("engine started");
}

int runHeadless(const app::Options& opt) {
    engine::EngineOptions eo;
    eo.seed = opt.seed;
    eo.headless = true;
    eo.device.language = engine::detectDesktopLanguage();
    engine::Engine engine(eo);
    startFirstScene();
    for (int i = 0; i < opt.frames && !engine.quitRequested(); ++i) engine.frame(opt.dt);
    engine.requestQuit();
    return 0;
}

int runWindow(const app::Options& opt) {
    if (!engine::Window::displayAvailable()) {
        std::fprintf(stderr, "no display: run with --headless --frames N, or under xvfb-run\n");
        return 2;
    }
    engine::EngineOptions eo;
    eo.seed = opt.seed;
    eo.headless = false;
    eo.device.language = engine::detectDesktopLanguage();
    engine::Engine engine(eo);
    engine::Window window;
    if (!window.open(RACEGAME_WINDOW_TITLE, 1280, 720)) {
        std::fprintf(stderr, "no display: run with --headless --frames N, or under xvfb-run\n");
        return 2;
    }
    engine.addPhaseHook(engine::FramePhase::Input, [&] {
        if (!window.pumpEvents(engine.input())) engine.requestQuit();
    });
    startFirstScene();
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
        auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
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
