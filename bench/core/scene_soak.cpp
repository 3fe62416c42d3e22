// Scene changes through the loader, cycling the build list (but the boot and loading scenes), and the
// live heap and resident size at each visit of the first scene of the cycle. Prints the figures; with
// --check, exits 1 when after the warm-up cycles the heap moves by more than the bound or the cache grows.
// --verbose prints the cached assets at a visit whenever they changed since the last one.
//   scene_soak [--changes 200] [--warmup 3] [--frames 30] [--bound-kb 64] [--check] [--verbose]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/startup.h"
#include "bench/support/memory_use.h"
#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "platform/base/log.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/engine/headless.h"
#include "platform/scene/world.h"

namespace {

struct Sample {
    int change = 0;
    long heap = 0;      // bytes in use (malloc)
    long resident = 0;  // bytes
    size_t objects = 0;
    size_t assets = 0;
    std::vector<std::string> cached;  // what the resource cache holds
};

int argInt(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int changes = argInt(argc, argv, "--changes", 200);
    const int warmup = argInt(argc, argv, "--warmup", 3);
    const int frames = argInt(argc, argv, "--frames", 30);
    const long bound = argInt(argc, argv, "--bound-kb", 64) * 1024L;
    bool check = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        check = check || std::strcmp(argv[i], "--check") == 0;
        verbose = verbose || std::strcmp(argv[i], "--verbose") == 0;
    }

    const std::string dir =
        (std::filesystem::temp_directory_path() / ("scene_soak_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    engine::EngineOptions eo;
    eo.device.persistentDir = dir;
    auto host = std::make_unique<engine::Headless>(eo);
    engine::log::setEcho(false);
    engine::paths::setContentRoot(SOAK_CONTENT_DIR);
    engine::paths::setResourceRoot(std::string(SOAK_CONTENT_DIR) + "/resources");
    engine::paths::setGeneratedResourceRoot(SOAK_GENERATED_DIR);
    app::Options opt;
    opt.scene = "boot";
    if (!app::startGame(opt)) {
        std::fprintf(stderr, "scene_soak: the game did not start\n");
        return 1;
    }
    host->runFrames(frames);

    std::vector<std::string> cycle;
    for (int i = 0; i < engine::Scenes::count(); ++i) {
        std::string name = engine::Scenes::nameAt(i);
        if (name != "boot" && name != game::MgrLevel::kLoadingScene) cycle.push_back(name);
    }
    if (cycle.empty()) return 1;
    std::vector<Sample> samples;
    std::vector<std::string> cachedBefore;
    for (int change = 0; change < changes; ++change) {
        const std::string& next = cycle[static_cast<size_t>(change) % cycle.size()];
        game::MgrLevel* level = game::App::Level();
        if (!level || !level->LoadScene(next)) {
            std::fprintf(stderr, "scene_soak: the loader refused %s\n", next.c_str());
            return 1;
        }
        if (!host->runUntil([&] { return !level->isLoading && engine::Scenes::activeSceneName() == next; },
                            30)) {
            std::fprintf(stderr, "scene_soak: %s did not load\n", next.c_str());
            return 1;
        }
        host->runFrames(frames);
        host->clearLogs();
        if (next == cycle.front()) {
            benchsupport::trimHeap();
            std::vector<std::string> cached = engine::ResourceStore::current().cachedNames();
            if (verbose && cached != cachedBefore) {
                std::printf("change %d cache:", change);
                for (const std::string& name : cached) std::printf(" %s", name.c_str());
                std::printf("\n");
            }
            cachedBefore = cached;
            samples.push_back({change, benchsupport::heapBytes(), benchsupport::residentBytes(),
                               engine::World::current().listing().size(),
                               engine::ResourceStore::current().cachedCount(), std::move(cached)});
        }
    }
    host.reset();
    std::filesystem::remove_all(dir);

    std::printf("%d scene changes over %zu scenes, %d frames each; at \"%s\":\n", changes, cycle.size(),
                frames, cycle.front().c_str());
    std::printf("%8s %14s %14s %8s %8s\n", "change", "heap bytes", "resident bytes", "objects", "assets");
    for (const Sample& s : samples)
        std::printf("%8d %14ld %14ld %8zu %8zu\n", s.change, s.heap, s.resident, s.objects, s.assets);
    if (static_cast<int>(samples.size()) <= warmup + 1) {
        std::printf("too few visits after %d warm-up cycles\n", warmup);
        return check ? 1 : 0;
    }
    // All visits after the warm-up, and those whose cache holds the same assets as the first of them (the
    // background music is a random pick that stays loaded while it plays).
    auto spread = [&](bool sameAssets, long Sample::*field) {
        long lo = 0, hi = 0;
        int n = 0;
        for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i) {
            if (sameAssets && samples[i].cached != samples[static_cast<size_t>(warmup)].cached) continue;
            long v = samples[i].*field;
            lo = n ? std::min(lo, v) : v;
            hi = n ? std::max(hi, v) : v;
            ++n;
        }
        return std::pair<long, int>(hi - lo, n);
    };
    const auto [heapAll, visits] = spread(false, &Sample::heap);
    const auto [residentAll, visitsAgain] = spread(false, &Sample::resident);
    const auto [heapSame, sameVisits] = spread(true, &Sample::heap);
    const auto [residentSame, sameAgain] = spread(true, &Sample::resident);
    (void)visitsAgain;
    (void)sameAgain;
    std::printf("after %d warm-up cycles, over %d visits: heap spread %ld bytes, resident spread %ld bytes\n",
                warmup, visits, heapAll, residentAll);
    std::printf(
        "over the %d visits with the same assets loaded: heap spread %ld bytes, resident spread %ld bytes\n",
        sameVisits, heapSame, residentSame);
    size_t assetsMax = 0;
    for (size_t i = static_cast<size_t>(warmup); i < samples.size(); ++i)
        assetsMax = std::max(assetsMax, samples[i].assets);
    std::printf("cached assets: %zu at the first visit after the warm-up, at most %zu later\n",
                samples[static_cast<size_t>(warmup)].assets, assetsMax);
    // The resident size is printed, not checked: under the sanitizers it follows their quarantine.
    if (check && heapSame >= bound) {
        std::printf("over the bound of %ld bytes\n", bound);
        return 1;
    }
    // The same scene holds the same assets, give or take the random music and cars of the scene before.
    if (check && assetsMax > samples[static_cast<size_t>(warmup)].assets + 4) {
        std::printf("the resource cache grows\n");
        return 1;
    }
    return 0;
}
