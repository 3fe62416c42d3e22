// The race-step scenario: a race played headless, timed per frame and per phase, with heap allocations
// counted per frame, the end-state hash, and a bare-Box2D twin of the same world stepped alongside.
//   race_step_scenario [--seconds N] [--out file.json] [--check [--allocation-bound N]]
//   race_step_scenario --level NAME [--budget-ms B] [--out file.json]
// Without --level: the generated track of bench/support for N seconds (60). With --level: a whole race on
// that level scene ("bench_long_ground" is the benchmark level made at build time) until the three cars
// are past the line and the photo wall is up. --check runs the generated track for 10 s twice and fails
// unless both end states match; with --allocation-bound it also fails when a steady frame after 5 s makes
// more than N heap allocations. Event frames (a touch, a sound, an object or component made or destroyed,
// a routine or tween begun or ended, a contact begun or ended, a photo) may allocate and are counted apart.
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/frame_phases.h"
#include "bench/support/race_level.h"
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

using benchsupport::PhaseTimes;
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// What begins or ends in a frame, counted; a change marks an event frame.
enum Change { Instances, Listing, Sounds, Routines, Tweens, Touches, Photos, ChangeCount };
// Entries follow the order of Change, as do the values gathered in play. A new kind needs its
// place in all three.
constexpr const char* kChangeNames[ChangeCount] = {"made",   "objects",  "sounds", "routines",
                                                   "tweens", "contacts", "photos"};
using Changes = std::array<uint64_t, ChangeCount>;

struct FrameRecord {
    PhaseTimes t;
    uint64_t allocations = 0;
    int steps = 0;
    bool event = false;
    // Differences of unsigned counts, so a count that fell is stored wrapped around and must be
    // read back as signed.
    Changes delta{};
};

struct Run {
    std::vector<FrameRecord> frames;
    uint64_t hash = 0;
    size_t routines = 0;
    int tweens = 0;
    double twinStep = 0;
    int twinRebuilds = 0;
    int steps = 0;
    int photos = 0;
    bool finished = false;
};

// The twin follows the engine's world inside the physics hook; its time and allocations are taken out.
// It steps just before the engine's step and just after it in turn, so neither finds the other's caches
// warm more often.
struct TwinHooks {
    // The hooks keep a pointer to this object, so it must stay at one address while they are
    // registered. The engine and the phase timer are held by reference and must outlive it.
    TwinHooks(engine::Engine& e, benchsupport::FramePhases& phases) : engine(e), phases(phases) {
        engine::phys::PhysicsWorld& pw = engine::phys::PhysicsWorld::get();
        // The twin is given the engine's own contact filter, so both worlds ask the same code
        // which shapes may touch.
        twin = std::make_unique<racebench::TwinWorld>(pw.world(), static_cast<b2ContactFilter*>(&pw));
        velocityIterations = pw.settings().velocityIterations;
        positionIterations = pw.settings().positionIterations;
        // The two order values sit one inside the integer limits, which puts nearly every other
        // physics hook between this one and its partner.
        before = e.addPhaseHook(
            engine::FramePhase::Physics,
            [this] {
                const auto t0 = Clock::now();
                const uint64_t a0 = benchsupport::allocationCount();
                // Capture runs on every step, even when the twin goes second, because after the
                // engine's step the state to start from would be gone. Its time is not part of
                // stepSeconds.
                twin->capture();
                // The flag starts false, so the twin leads on the first step, the engine on the
                // second, and so on in turn.
                first = !first;
                if (first)
                    stepSeconds +=
                        twin->step(engine::phys::kStepSeconds, velocityIterations, positionIterations);
                allocations += benchsupport::allocationCount() - a0;
                // The whole hook, capture included, is taken out of the frame's time. The member
                // is named through this because the constructor parameter of the same name hides
                // it and is not captured.
                this->phases.exclude(since(t0));
            },
            INT_MIN + 1);
        after = e.addPhaseHook(
            engine::FramePhase::Physics,
            [this] {
                // The twin has already made this step in the earlier hook; a second one would move
                // it ahead of the engine.
                if (first) return;
                const auto t0 = Clock::now();
                const uint64_t a0 = benchsupport::allocationCount();
                stepSeconds += twin->step(engine::phys::kStepSeconds, velocityIterations, positionIterations);
                allocations += benchsupport::allocationCount() - a0;
                this->phases.exclude(since(t0));
            },
            INT_MAX - 1);
    }
    // Both hooks must go before the object does, or the next physics phase would call into freed
    // memory.
    ~TwinHooks() {
        engine.removePhaseHook(before);
        engine.removePhaseHook(after);
    }
    engine::Engine& engine;
    benchsupport::FramePhases& phases;
    std::unique_ptr<racebench::TwinWorld> twin;
    bool first = false;  // whether this step's twin went first
    int velocityIterations = 8, positionIterations = 3;
    engine::Runtime::HookToken before = 0, after = 0;
    double stepSeconds = 0;
    uint64_t allocations = 0;
};

// Runs the world frame by frame and records each one. A negative framesAfterFinish turns the
// finish test off, so all maxFrames are played; otherwise the run ends that many frames after the
// last arrival, or at maxFrames if that comes first.
template <class World, class Photos>
Run play(World& world, int maxFrames, bool withTwin, int framesAfterFinish, Photos photos) {
    Run run;
    engine::Engine& e = world.headless().engine();
    benchsupport::FramePhases phases(e);
    // Declared after the phase timer so that it is destroyed first, while the references it holds
    // are still good.
    std::unique_ptr<TwinHooks> twin = withTwin ? std::make_unique<TwinHooks>(e, phases) : nullptr;
    run.frames.reserve(static_cast<size_t>(maxFrames));
    const int64_t steps0 = e.clock().physicsSteps;
    auto sounds = [] {
        engine::NullAudioBackend* b = engine::audio::nullBackend();
        return b ? b->events().size() : 0;
    };
    // Taken before and after each frame and compared. The listing size alone would miss one object
    // made and another destroyed in the same frame, so the instance count is read as well.
    auto changes = [&] {
        engine::World& scene = engine::World::current();
        const engine::phys::PhysicsWorld* pw = engine::phys::PhysicsWorld::find();
        return Changes{static_cast<uint64_t>(scene.instancesMade()),
                       scene.listing().size(),
                       sounds(),
                       engine::Scheduler::current().runningCount(),
                       static_cast<uint64_t>(engine::Tween::activeCount()),
                       pw ? pw->touchChanges() : 0,
                       static_cast<uint64_t>(photos())};
    };
    int left = -1;  // frames still to run once every car is past the line
    for (int i = 0; i < maxFrames && left != 0; ++i) {
        // This snapshot is taken before the allocation count is read, and its partner after the
        // count is read again, so the bookkeeping is not charged to the frame.
        const Changes c0 = changes();
        const int64_t s0 = e.clock().physicsSteps;
        const uint64_t twinAllocations = twin ? twin->allocations : 0;
        const uint64_t a0 = benchsupport::allocationCount();
        phases.begin();
        world.frame();
        FrameRecord r;
        r.t = phases.end();
        // The twin allocates inside the same frame, so its growth is subtracted: 12 counted with 9
        // from the twin leaves 3 for the game.
        r.allocations =
            benchsupport::allocationCount() - a0 - (twin ? twin->allocations - twinAllocations : 0);
        r.steps = static_cast<int>(e.clock().physicsSteps - s0);
        const Changes c1 = changes();
        for (int k = 0; k < ChangeCount; ++k) r.delta[k] = c1[k] - c0[k];
        r.event = world.touchedLastFrame() || c1 != c0;
        run.frames.push_back(r);
        // Counting down comes before the finish test, so the frame of the last arrival is not
        // charged. With 480 set there, exactly 480 more frames follow unless maxFrames cuts them
        // off.
        if (left > 0) --left;
        if (left < 0 && framesAfterFinish >= 0 && world.allFinished()) {
            run.finished = true;
            left = framesAfterFinish;
        }
    }
    run.steps = static_cast<int>(e.clock().physicsSteps - steps0);
    // The end state is read here, while the world and the twin are still alive.
    run.hash = world.stateHash();
    run.routines = engine::Scheduler::current().runningCount();
    run.tweens = engine::Tween::activeCount();
    run.photos = photos();
    if (twin) {
        run.twinStep = twin->stepSeconds;
        run.twinRebuilds = twin->twin->rebuilds();
    }
    return run;
}

// The generated track has no finish line.
struct TrackWorld : racebench::RaceWorld {
    // play needs this member to compile for any world it is given. Track runs pass -1 for
    // framesAfterFinish, so the call itself is skipped.
    bool allFinished() const { return false; }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// Allocations after 5 s: steady frames and event frames apart.
struct AllocationFigures {
    double steadyMean = 0, eventMean = 0;
    uint64_t steadyMax = 0, eventMax = 0;
    int steadyFrames = 0, steadyAllocating = 0, eventFrames = 0;
};

AllocationFigures allocations(const Run& run) {
    AllocationFigures f;
    uint64_t steady = 0, event = 0;
    // At 60 frames a second, 300 frames are the first 5 s. A run no longer than that leaves every
    // figure at zero.
    for (size_t i = 300; i < run.frames.size(); ++i) {
        const FrameRecord& r = run.frames[i];
        // Event frames go into their own sums and never reach steadyMax, the one figure the
        // allocation bound is tested against.
        if (r.event) {
            event += r.allocations;
            f.eventMax = std::max(f.eventMax, r.allocations);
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

// One call yields at most 511 characters and cuts off the rest, so long output is put together
// from several calls. Text passed as c_str() of a temporary is fine, as the temporary lives until
// the full expression ends.
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string describe(const FrameRecord& r) {
    std::string s = format("%.3f ms of logic and physics (%d steps", r.t.logic() * 1e3, r.steps);
    for (int p = 0; p < PhaseTimes::Count; ++p)
        if (p != PhaseTimes::Render)
            s += format(", %s %.3f", PhaseTimes::kNames[p], r.t.s[static_cast<size_t>(p)] * 1e3);
    s += ")";
    // The cast back to signed undoes the wrap: contacts going from 5 to 3 print as -2. Kinds that
    // did not change are left out.
    for (int k = 0; k < ChangeCount; ++k)
        if (r.delta[k]) s += format(" %s %+lld", kChangeNames[k], static_cast<long long>(r.delta[k]));
    return s;
}

std::string report(const std::string& name, const Run& run, double budgetMs) {
    std::string json = format("{\"world\": \"%s\", \"frames\": %zu, \"physicsSteps\": %d, \"finished\": %s,",
                              name.c_str(), run.frames.size(), run.steps, run.finished ? "true" : "false");
    json += format(" \"photos\": %d,\n", run.photos);
    // The getters return seconds and the values are turned into milliseconds here. Each line ends
    // with a comma, so another field must always follow.
    auto stats = [&](const char* key, auto get) {
        std::vector<double> v;
        for (const FrameRecord& f : run.frames) v.push_back(get(f) * 1e3);
        json += format(" \"%s\": {\"mean\": %.4f, \"p50\": %.4f, \"p99\": %.4f, \"max\": %.4f},\n", key,
                       mean(v), percentile(v, 0.5), percentile(v, 0.99), percentile(v, 1.0));
    };
    stats("frameMs", [](const FrameRecord& f) { return f.t.total; });
    stats("logicAndPhysicsMs", [](const FrameRecord& f) { return f.t.logic(); });
    for (int p = 0; p < PhaseTimes::Count; ++p)
        stats((std::string(PhaseTimes::kNames[p]) + "Ms").c_str(),
              [p](const FrameRecord& f) { return f.t.s[static_cast<size_t>(p)]; });
    double logic = 0, physics = 0;
    for (const FrameRecord& f : run.frames) {
        logic += f.t.logic();
        physics += f.t.s[PhaseTimes::Physics];
    }
    const double frames = static_cast<double>(run.frames.size());
    // Both ratios divide the engine's time by the twin's for the whole run: 1.2 s of physics
    // against 0.8 s gives 1.5. A run without twin time reports 0 instead of dividing by it.
    json += format(
        " \"twinStepMsPerFrame\": %.4f, \"twinRebuilds\": %d, \"physicsOverTwin\": %.3f, "
        "\"logicAndPhysicsOverTwin\": %.3f,\n",
        run.twinStep * 1e3 / frames, run.twinRebuilds, run.twinStep > 0 ? physics / run.twinStep : 0.0,
        run.twinStep > 0 ? logic / run.twinStep : 0.0);
    const AllocationFigures f = allocations(run);
    json += format(
        " \"steadyFrames\": %d, \"steadyAllocationsPerFrame\": %.3f, \"steadyMaxAllocations\": %llu, "
        "\"steadyFramesAllocating\": %d,\n",
        f.steadyFrames, f.steadyMean, static_cast<unsigned long long>(f.steadyMax), f.steadyAllocating);
    json +=
        format(" \"eventFrames\": %d, \"eventAllocationsPerFrame\": %.2f, \"eventMaxAllocations\": %llu,\n",
               f.eventFrames, f.eventMean, static_cast<unsigned long long>(f.eventMax));
    // The slowest frames of logic and physics, the first (the start) apart.
    std::vector<size_t> order;
    // Frame 0 is described on its own as firstFrame. It is left out of the slowest list and the
    // over-budget count but still weighs in the means and percentiles above.
    for (size_t i = 1; i < run.frames.size(); ++i) order.push_back(i);
    // Only indices are sorted, so the frames keep their order and each entry can still print its
    // frame number.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return run.frames[a].t.logic() > run.frames[b].t.logic(); });
    int over = 0;
    for (size_t i = 1; i < run.frames.size(); ++i)
        if (run.frames[i].t.logic() * 1e3 > budgetMs) ++over;
    json += format(" \"budgetMs\": %.2f, \"framesOverBudget\": %d, \"firstFrame\": \"%s\",\n \"slowest\": [",
                   budgetMs, over, run.frames.empty() ? "" : describe(run.frames[0]).c_str());
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k)
        json +=
            format("%s\n  \"frame %zu: %s\"", k ? "," : "", order[k], describe(run.frames[order[k]]).c_str());
    // The hash is written as a string of 16 hex digits, because many JSON readers hold numbers as
    // doubles and would lose bits beyond 53.
    json += format("],\n \"routines\": %zu, \"tweens\": %d, \"endStateHash\": \"%016llx\"}\n", run.routines,
                   run.tweens, static_cast<unsigned long long>(run.hash));
    return json;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60, budgetMs = 2;
    std::string out, level;
    bool check = false;
    long long allocationBound = -1;
    // An option that needs a value is taken only when another argument follows it. Unknown
    // arguments are passed over in silence.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--check"))
            check = true;
        else if (!std::strcmp(argv[i], "--allocation-bound") && i + 1 < argc)
            allocationBound = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && i + 1 < argc)
            level = argv[++i];
        else if (!std::strcmp(argv[i], "--budget-ms") && i + 1 < argc)
            budgetMs = std::atof(argv[++i]);
    }
    auto noPhotos = [] { return 0; };
    // The check comes first and returns, so with it the level, the length in seconds and the
    // output file have no effect.
    if (check) {
        // Each call builds its own world and destroys it on return, so the second run starts only
        // after the first world is gone. No twin is stepped here.
        auto once = [&] {
            TrackWorld world;
            return play(world, 600, false, -1, noPhotos);
        };
        const Run a = once(), b = once();
        const AllocationFigures f = allocations(a);
        std::printf(
            "hash %016llx %016llx; %d steady frames: %.3f allocations a frame, at most %llu, %d allocating; "
            "%d event frames: %.1f a frame\n",
            static_cast<unsigned long long>(a.hash), static_cast<unsigned long long>(b.hash), f.steadyFrames,
            f.steadyMean, static_cast<unsigned long long>(f.steadyMax), f.steadyAllocating, f.eventFrames,
            f.eventMean);
        // The negative default means no bound and is tested first; cast to unsigned, -1 would
        // become the largest value. Equal to the bound still passes.
        const bool bounded = allocationBound < 0 || f.steadyMax <= static_cast<uint64_t>(allocationBound);
        return a.hash == b.hash && bounded ? 0 : 1;
    }
    std::string json;
    if (level.empty()) {
        TrackWorld world;
        // Adding 0.5 before the cast rounds to the nearest frame: 2.51 s is 150.6 frames and plays
        // 151.
        json = report("generated track",
                      play(world, static_cast<int>(seconds * 60 + 0.5), true, -1, noPhotos), budgetMs);
    } else {
        const std::string file = level == "bench_long_ground"
                                     ? std::string(RACE_BENCH_SCENE_DIR) + "/" + level + ".scene.json"
                                     : "";
        racebench::LevelRace race(level, file, 320, 180);
        if (!race.ready()) {
            std::fprintf(stderr, "%s: the level did not load with three cars and a finish line\n",
                         level.c_str());
            return 1;
        }
        // Up to three minutes of racing, then 8 s past the last arrival: victory, music off, the photo wall.
        const Run run = play(race, 180 * 60, true, 8 * 60, [&race] { return race.photos(); });
        json = report(level, run, budgetMs);
        // An unfinished race is still reported and the exit code stays 0; the message goes to
        // stderr so that stdout holds nothing but the JSON.
        if (!run.finished) std::fprintf(stderr, "%s: not every car reached the line\n", level.c_str());
    }
    std::fputs(json.c_str(), stdout);
    if (!out.empty())
        if (std::FILE* f = std::fopen(out.c_str(), "w")) {
            std::fputs(json.c_str(), f);
            std::fclose(f);
        }
    return 0;
}
