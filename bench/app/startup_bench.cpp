// Peak resident size and time to first frame of build-list scenes, each started as the game starts it
// (headless, the scene given as with --scene) in a new process of its own (this program run again), so the
// figures hold the process start and one scene's peak is not another's. Times are from just before the
// launch. Prints JSON: per scene the medians over the runs and the largest peak.
//   startup_bench [--runs 5] [--frames 60] [--software] [SCENE ...]   (default: ui_demo level_hills)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/startup.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double startedMs = 0;     // engine made and the scene started
    double firstFrameMs = 0;  // the scene's first frame done
    double framesMs = 0;      // all frames done
    long peakKb = 0;          // largest resident size of the child
    bool ok = false;
};

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The launched process: the game's headless start; the moments it reaches go back through fd `out`
// (the steady clock is the same in every process).
int child(int out, const std::string& scene, int frames, bool software) {
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {  // the game's own log lines are not the benchmark's output
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
    }
    int64_t moments[3] = {-1, -1, -1};
    {
        app::Options opt;
        opt.headless = true;
        opt.frames = frames;
        opt.scene = scene;
        opt.software = software;
        engine::Engine engine(app::engineOptions(opt, true));
        bool ok = !software || engine::RenderSystem::current().useOffscreenBackend(opt.width, opt.height);
        if (ok && app::startGame(opt)) {
            moments[0] = nowNs();
            for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
                engine.frame(opt.dt);
                if (i == 0) moments[1] = nowNs();
            }
            moments[2] = nowNs();
        }
        engine.requestQuit();
    }
    ssize_t n = ::write(out, moments, sizeof moments);
    ::close(out);
    return n == static_cast<ssize_t>(sizeof moments) && moments[1] >= 0 ? 0 : 1;
}

Run runOnce(const std::string& scene, int frames, bool software) {
    Run r;
    int fds[2];
    if (::pipe(fds) != 0) return r;
    std::string frameArg = std::to_string(frames), fdArg = std::to_string(fds[1]);
    std::fflush(nullptr);
    int64_t t0 = nowNs();
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::close(fds[0]);
        ::execl("/proc/self/exe", "startup_bench", "--launched", scene.c_str(), frameArg.c_str(),
                software ? "software" : "recording", fdArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    int64_t moments[3] = {};
    ssize_t got = ::read(fds[0], moments, sizeof moments);
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return r;
    r.ok = got == static_cast<ssize_t>(sizeof moments) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    auto ms = [&](int64_t m) { return static_cast<double>(m - t0) / 1e6; };
    r.startedMs = ms(moments[0]);
    r.firstFrameMs = ms(moments[1]);
    r.framesMs = ms(moments[2]);
    r.peakKb = usage.ru_maxrss;  // kilobytes on Linux
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--launched") == 0)
        return child(std::atoi(argv[5]), argv[2], std::max(1, std::atoi(argv[3])),
                     std::strcmp(argv[4], "software") == 0);
    int runs = 5, frames = 60;
    bool software = false;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--software") {
            software = true;
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: startup_bench [--runs N] [--frames N] [--software] [SCENE ...]\n");
            return 2;
        } else {
            scenes.push_back(a);
        }
    }
    if (scenes.empty()) scenes = {"ui_demo", "level_hills"};
    bool allOk = true;
    std::printf("{\"runs\": %d, \"frames\": %d, \"renderer\": \"%s\", \"scenes\": [", runs, frames,
                software ? "software" : "recording");
    for (size_t s = 0; s < scenes.size(); ++s) {
        std::vector<double> started, first, all, peaks;
        long largest = 0;
        for (int i = 0; i < runs; ++i) {
            Run r = runOnce(scenes[s], frames, software);
            if (!r.ok) {
                allOk = false;
                continue;
            }
            started.push_back(r.startedMs);
            first.push_back(r.firstFrameMs);
            all.push_back(r.framesMs);
            peaks.push_back(static_cast<double>(r.peakKb));
            largest = std::max(largest, r.peakKb);
        }
        std::printf(
            "%s\n  {\"scene\": \"%s\", \"ok_runs\": %zu, \"peak_rss_kb\": %.0f, \"peak_rss_kb_max\": %ld, "
            "\"started_ms\": %.1f, \"first_frame_ms\": %.1f, \"all_frames_ms\": %.1f}",
            s ? "," : "", scenes[s].c_str(), first.size(), median(peaks), largest, median(started),
            median(first), median(all));
    }
    std::printf("\n]}\n");
    return allOk ? 0 : 1;
}
