// The game executable: a window by default, or headless with --headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/options.h"
#include "app/startup.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

#ifndef RACEGAME_WINDOW_TITLE
#define RACEGAME_WINDOW_TITLE "Race Game"
#endif

namespace {

const char* kNoDisplay = "no display: run with --headless --frames N, or under xvfb-run\n";

// Steps the game by the fixed opt.dt without sleeping, so game time doesn't depend on how fast the
// machine runs. Returns 1 when the offscreen renderer was asked for and couldn't be set up.
int runHeadless(const app::Options& opt) {
    engine::Engine engine(app::engineOptions(opt, true));
    // The recording backend (recording off) by default; --software renders real pixels offscreen.
    if (opt.software && !engine::RenderSystem::current().useOffscreenBackend(opt.width, opt.height)) return 1;
    app::startGame(opt);
    for (int i = 0; i < opt.frames && !engine.quitRequested(); ++i) engine.frame(opt.dt);
    engine.requestQuit();
    return 0;
}

int runWindow(const app::Options& opt) {
    // Checked before the engine is built, so a machine without a display leaves with code 2 and
    // nothing started.
    if (!engine::Window::displayAvailable()) {
        std::fprintf(stderr, "%s", kNoDisplay);
        return 2;
    }
    engine::Engine engine(app::engineOptions(opt, false));
    engine::Window window;
    // Stores the new size and mode, and writes 0 to the other three screen keys on each change.
    window.screenChanged = [](int w, int h, bool fullscreen) {
        engine::Settings::setInt("engine.screen.width", w);
        engine::Settings::setInt("engine.screen.height", h);
        engine::Settings::setInt("engine.screen.fullscreen", fullscreen ? 1 : 0);
        for (const char* key : {"engine.screen.stereo3d", "engine.screen.quality", "engine.screen.monitor"})
            engine::Settings::setInt(key, 0);
    };
    if (!window.open(RACEGAME_WINDOW_TITLE, opt.width, opt.height, opt.software)) {
        std::fprintf(stderr, "%s", kNoDisplay);
        return 2;
    }
    // Window events are pumped inside the engine's Input phase; a false return from pumpEvents
    // asks the engine to quit, which ends the loop below.
    engine.addPhaseHook(
        engine::FramePhase::Input,
        [&] {
            if (!window.pumpEvents(engine.input())) engine.requestQuit();
        },
        engine::hook_order::kWindowEvents);
    app::startGame(opt);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frames = 0;
    while (!engine.quitRequested()) {
        auto now = clock::now();
        // Real time between the starts of two passes, sleep included. The first value is close to
        // zero, as last was taken just before the loop.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.frame(dt);
        // With opt.frames at 0 the test stops before the increment, and the run lasts until
        // something else requests a quit.
        if (opt.frames > 0 && ++frames >= opt.frames) engine.requestQuit();
        // A target of zero or less falls back to 60, about 16.7 ms a frame. The wake-up time
        // counts from the frame's start, so a 10 ms frame sleeps about 6.7 ms, and one that
        // overran doesn't sleep.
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
