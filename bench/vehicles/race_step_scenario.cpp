// The race-step scenario: a scripted race played headless, timed per frame and per phase, with heap
// allocations counted per frame, the end-state hash, and the bare-Box2D twin's step time for comparison.
//   race_step_scenario [--seconds N] [--out file.json] [--check [--allocation-bound N]]
// --check runs 10 s twice and fails unless both end states match; with --allocation-bound it also fails
// when a steady frame after 5 s makes more than N heap allocations. Event frames (a touch, a sound, an
// object or component made or destroyed, a routine or tween begun or ended, a contact begun or ended) may
// allocate and are counted apart.
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/race_world.h"
#include "bench/vehicles/twin_world.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "platform/time/scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct FrameRecord {
    double total = 0, physics = 0, animation = 0;
    uint64_t allocations = 0;
    bool event = false;  // something began or ended (see above)
};

struct Run {
    std::vector<FrameRecord> frames;
    uint64_t hash = 0;
    size_t routines = 0;
    int tweens = 0;
    double twinStep = 0;
    int steps = 0;
};

Run play(double seconds, bool withTwin) {
    Run run;
    racebench::RaceWorld world;
    engine::Engine& e = world.headless().engine();
    Clock::time_point physicsStart, animationStart;
    double physics = 0, animation = 0;
    e.addPhaseHook(
        engine::FramePhase::Physics, [&] { physicsStart = Clock::now(); }, INT_MIN);
    e.addPhaseHook(
        engine::FramePhase::Physics, [&] { physics += since(physicsStart); }, INT_MAX);
    e.addPhaseHook(
        engine::FramePhase::Animation, [&] { animationStart = Clock::now(); }, INT_MIN);
    e.addPhaseHook(
        engine::FramePhase::Animation, [&] { animation += since(animationStart); }, INT_MAX);
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    run.frames.reserve(static_cast<size_t>(frames));
    const int64_t steps0 = e.clock().physicsSteps;
    engine::World& scene = engine::World::current();
    auto sounds = [] {
        engine::NullAudioBackend* b = engine::audio::nullBackend();
        return b ? b->events().size() : 0;
    };
    // What begins or ends in a frame: a change marks an event frame.
    auto changes = [&] {
        const engine::phys::PhysicsWorld* pw = engine::phys::PhysicsWorld::find();
        return std::array<uint64_t, 6>{static_cast<uint64_t>(scene.instancesMade()),
                                       scene.listing().size(),
                                       sounds(),
                                       engine::Scheduler::current().runningCount(),
                                       static_cast<uint64_t>(engine::Tween::activeCount()),
                                       pw ? pw->touchChanges() : 0};
    };
    for (int i = 0; i < frames; ++i) {
        physics = animation = 0;
        const auto changes0 = changes();
        const uint64_t a0 = benchsupport::allocationCount();
        const auto t0 = Clock::now();
        world.frame();
        FrameRecord r;
        r.total = since(t0);
        r.allocations = benchsupport::allocationCount() - a0;
        r.physics = physics;
        r.animation = animation;
        r.event = world.touchedLastFrame() || changes() != changes0;
        run.frames.push_back(r);
    }
    run.steps = static_cast<int>(e.clock().physicsSteps - steps0);
    run.hash = world.stateHash();
    run.routines = engine::Scheduler::current().runningCount();
    run.tweens = engine::Tween::activeCount();
    if (withTwin) {
        racebench::TwinWorld twin;
        for (int s = 0; s < run.steps; ++s) run.twinStep += twin.step(s > 0 && s % 150 == 0);
    }
    return run;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Allocations after 5 s: steady frames and event frames apart.
struct AllocationFigures {
    double steadyMean = 0, eventMean = 0;
    uint64_t steadyMax = 0;
    int steadyFrames = 0, steadyAllocating = 0, eventFrames = 0;
};

AllocationFigures allocations(const Run& run) {
    AllocationFigures f;
    uint64_t steady = 0, event = 0;
    for (size_t i = 300; i < run.frames.size(); ++i) {
        const FrameRecord& r = run.frames[i];
        if (r.event) {
            event += r.allocations;
            ++f.eventFrames;
            continue;
        }
        steady += r.allocations;
        ++f.steadyFrames;
        f.steadyMax = std::max(f.steadyMax, r.allocations);
        if (r.allocations) ++f.steadyAllocating;
    }
    f.steadyMean = f.steadyFrames ? static_cast<double>(steady) / f.steadyFrames : 0;
    f.eventMean = f.eventFrames ? static_cast<double>(event) / f.eventFrames : 0;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    std::string out;
    bool check = false;
    long long allocationBound = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--check"))
            check = true;
        else if (!std::strcmp(argv[i], "--allocation-bound") && i + 1 < argc)
            allocationBound = std::atoll(argv[++i]);
    }
    if (check) {
        const Run a = play(10, false), b = play(10, false);
        const AllocationFigures f = allocations(a);
        std::printf(
            "hash %016llx %016llx; %d steady frames: %.3f allocations a frame, at most %llu, %d allocating; "
            "%d event frames: %.1f a frame\n",
            static_cast<unsigned long long>(a.hash), static_cast<unsigned long long>(b.hash), f.steadyFrames,
            f.steadyMean, static_cast<unsigned long long>(f.steadyMax), f.steadyAllocating, f.eventFrames,
            f.eventMean);
        const bool bounded = allocationBound < 0 || f.steadyMax <= static_cast<uint64_t>(allocationBound);
        return a.hash == b.hash && bounded ? 0 : 1;
    }
    const Run run = play(seconds, true);
    std::vector<double> total, physics, animation;
    double engineSum = 0;
    for (const FrameRecord& f : run.frames) {
        total.push_back(f.total * 1e3);
        physics.push_back(f.physics * 1e3);
        animation.push_back(f.animation * 1e3);
        engineSum += f.physics;
    }
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / static_cast<double>(v.size());
    };
    const AllocationFigures f = allocations(run);
    size_t slowest = 0;
    for (size_t i = 1; i < run.frames.size(); ++i)
        if (run.frames[i].total > run.frames[slowest].total) slowest = i;
    double slowestAfterFirst = 0;
    for (size_t i = 1; i < run.frames.size(); ++i) slowestAfterFirst = std::max(slowestAfterFirst, total[i]);
    char json[2048];
    std::snprintf(
        json, sizeof json,
        "{\"seconds\": %.1f, \"frames\": %zu, \"physicsSteps\": %d,\n"
        " \"frameMs\": {\"mean\": %.4f, \"p50\": %.4f, \"p95\": %.4f, \"p99\": %.4f, \"max\": %.4f},\n"
        " \"physicsPhaseMs\": {\"mean\": %.4f, \"p99\": %.4f},\n"
        " \"animationPhaseMs\": {\"mean\": %.4f, \"p99\": %.4f},\n"
        " \"otherMs\": {\"mean\": %.4f},\n"
        " \"twinStepMsPerFrame\": %.4f, \"physicsPhaseOverTwin\": %.3f,\n"
        " \"slowestFrame\": %zu, \"maxAfterFirstFrameMs\": %.4f,\n"
        " \"steadyFrames\": %d, \"steadyAllocationsPerFrame\": %.3f, \"steadyMaxAllocations\": %llu,"
        " \"steadyFramesAllocating\": %d,\n"
        " \"eventFrames\": %d, \"eventAllocationsPerFrame\": %.2f,\n"
        " \"routines\": %zu, \"tweens\": %d, \"endStateHash\": \"%016llx\"}\n",
        seconds, run.frames.size(), run.steps, mean(total), percentile(total, 0.5), percentile(total, 0.95),
        percentile(total, 0.99), percentile(total, 1.0), mean(physics), percentile(physics, 0.99),
        mean(animation), percentile(animation, 0.99), mean(total) - mean(physics) - mean(animation),
        run.twinStep * 1e3 / static_cast<double>(run.frames.size()),
        run.twinStep > 0 ? engineSum / run.twinStep : 0.0, slowest, slowestAfterFirst, f.steadyFrames,
        f.steadyMean, static_cast<unsigned long long>(f.steadyMax), f.steadyAllocating, f.eventFrames,
        f.eventMean, run.routines, run.tweens, static_cast<unsigned long long>(run.hash));
    std::fputs(json, stdout);
    if (!out.empty())
        if (std::FILE* f = std::fopen(out.c_str(), "w")) {
            std::fputs(json, f);
            std::fclose(f);
        }
    return 0;
}
