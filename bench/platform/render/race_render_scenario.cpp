// The render hooks of a real race: "level_flat" started as the game starts it (headless, the recording
// backend, 1280x720), a finger held right of the car so it drives. Times the visibility hook and the render
// hook (the cameras' draw lists) inside each frame, and the whole frame; prints mean, p50, p99 and max.
//   race_render_scenario [--frames N] [--scene NAME]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/startup.h"
#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/transform.h"

namespace {

using Clock = std::chrono::steady_clock;
double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// One row of the report: a label and one time in microseconds per frame.
struct Phase {
    const char* name;
    std::vector<double> samples;
    void print() {
        // Sorts a copy, because main later looks up frame.samples by frame number to name the
        // slowest frames.
        std::vector<double> s = samples;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double v : s) sum += v;
        // The min keeps the index inside the list, and an empty list gives 0, so a run of zero
        // frames still prints.
        auto at = [&](double q) { return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(q * s.size()))]; };
        std::printf("%-12s mean %8.1f us  p50 %8.1f  p99 %8.1f  max %8.1f\n", name,
                    s.empty() ? 0 : sum / s.size(), at(0.5), at(0.99), s.empty() ? 0 : s.back());
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 1449;
    std::string scene = "level_flat";
    // A flag without a value after it is ignored, as is any unknown argument. A frame count that
    // is not a number becomes 0.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc)
            scene = argv[++i];
    }
    // The process id gives each run a data directory of its own, so runs side by side do not share
    // files.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("race_render_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    app::Options opt;
    opt.headless = true;
    opt.scene = scene;
    opt.dataDir = dir;
    opt.frames = frames;
    {
        // Lives in its own block so that the engine is gone before the data directory is removed
        // below.
        engine::Headless h(app::engineOptions(opt, true));
        engine::log::setEcho(false);
        app::startGame(opt);
        engine::Engine& e = h.engine();
        // The hooks overwrite these in every frame, so they must be read after each single frame,
        // as the loop does. INT_MIN and INT_MAX place the two hooks of a phase round the others
        // registered for it, so the difference is the time those took.
        Clock::time_point visStart, visEnd, renderStart, renderEnd;
        e.addPhaseHook(
            engine::FramePhase::Visibility, [&] { visStart = Clock::now(); }, INT_MIN);
        e.addPhaseHook(
            engine::FramePhase::Visibility, [&] { visEnd = Clock::now(); }, INT_MAX);
        e.addPhaseHook(
            engine::FramePhase::Render, [&] { renderStart = Clock::now(); }, INT_MIN);
        e.addPhaseHook(
            engine::FramePhase::Render, [&] { renderEnd = Clock::now(); }, INT_MAX);
        Phase frame{"frame", {}}, vis{"visibility", {}}, render{"render", {}};
        h.runFrames(2);  // the scene is live
        // Pressed at 90% of the width and half the height, and not released during the run.
        h.touchDown(0, opt.width * 0.9f, opt.height * 0.5f);
        // Gives 0 when there is no main camera. Printed before and after the run, it shows whether
        // the car really drove.
        auto cameraX = [] {
            return engine::Camera::main() ? engine::Camera::main()->transform().position().x : 0.f;
        };
        const float startX = cameraX();
        for (int i = 0; i < frames; ++i) {
            Clock::time_point t = Clock::now();
            h.runFrames(1);
            frame.samples.push_back(micros(t, Clock::now()));
            vis.samples.push_back(micros(visStart, visEnd));
            render.samples.push_back(micros(renderStart, renderEnd));
        }
        std::printf("%s, %d frames, the main camera from x %.1f to %.1f\n", scene.c_str(), frames, startX,
                    cameraX());
        for (Phase* p : {&frame, &vis, &render}) p->print();
        if (engine::Camera* main = engine::Camera::main()) {
            // Built once more after the timed loop, so the extra work is in none of the samples.
            const engine::DrawList& list = engine::RenderSystem::current().buildCameraList(*main);
            std::printf("the main camera's list at the end: %zu items, %zu vertices, %zu triangles\n",
                        list.items().size(), list.vertices().size(), list.indices().size() / 3);
        }
        // Sorts frame numbers rather than times, so the output can say which frames were slow.
        // Number 0 is the first frame after the touch, and at most 20 are printed.
        std::vector<size_t> slow(frame.samples.size());
        for (size_t i = 0; i < slow.size(); ++i) slow[i] = i;
        std::sort(slow.begin(), slow.end(),
                  [&](size_t a, size_t b) { return frame.samples[a] > frame.samples[b]; });
        std::printf("slowest frames:");
        for (size_t i = 0; i < std::min<size_t>(slow.size(), 20); ++i)
            std::printf(" %zu (%.0f us)", slow[i], frame.samples[slow[i]]);
        std::printf("\n");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
