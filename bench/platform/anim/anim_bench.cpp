// Costs of the animation phase: value tweens, killById and particle simulation, with heap allocations per
// frame once steady.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/tween.h"
#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

using namespace engine;

namespace {

// Times engine frames with 5,000 tweens, with 50 particle systems or with one empty hook, and two
// narrower costs: killing tweens by id and building a camera's draw list. The benchmarks that
// report allocations run their set-up first, read the allocation count just before the loop and
// divide its growth by the iterations, so what the set-up allocates stays out of the figure. Each
// benchmark creates its own Headless before it makes tweens or objects.
constexpr int kTweens = 5000;

// The tween lambdas keep a reference to this struct and an index into its vectors, so it must stay
// in place and keep its size while a tween can still update. Each vector has room for every index,
// though one index uses just one of them: tween 4 writes only vecs[4], since 4 % 3 is 1.
struct TweenTargets {
    std::vector<float> floats = std::vector<float>(kTweens);
    std::vector<Vec3> vecs = std::vector<Vec3>(kTweens);
    std::vector<Color> colors = std::vector<Color>(kTweens);
};

// Mixed float, Vec3 and colour tweens; a fifth with ids, a tenth looping, none ending during the run.
void makeTweens(TweenTargets& t) {
    for (int i = 0; i < kTweens; ++i) {
        Tween tw;
        switch (i % 3) {
            case 0:
                tw = Tween::to([&t, i] { return t.floats[i]; }, [&t, i](float v) { t.floats[i] = v; }, 1,
                               1e6f);
                break;
            case 1:
                tw = Tween::to([&t, i] { return t.vecs[i]; }, [&t, i](Vec3 v) { t.vecs[i] = v; },
                               Vec3{1, 2, 3}, 1e6f);
                break;
            default:
                tw = Tween::to([&t, i] { return t.colors[i]; }, [&t, i](Color c) { t.colors[i] = c; },
                               Color{0, 0, 0, 0}, 1e6f);
                break;
        }
        // Of the 1,000 tweens with an id, the 500 at multiples of 10 are "flame" and the other
        // 500, such as 5 and 15, are "wave". The "flame" tweens are also the ones that loop.
        if (i % 5 == 0) tw.id(i % 10 == 0 ? "flame" : "wave");
        if (i % 10 == 0) tw.loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    log::setEcho(false);
    Headless h;
    TweenTargets targets;
    makeTweens(targets);
    // These frames run before the count is read, so that allocations made only in the first
    // updates don't raise the steady figure.
    h.runFrames(3);
    uint64_t before = benchsupport::allocationCount();
    for (auto _ : state) h.engine().frame(1.0 / 60);
    state.counters["allocs/frame"] = static_cast<double>(benchsupport::allocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["tweens"] = Tween::activeCount();
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

void BM_TweenKillById(benchmark::State& state) {
    log::setEcho(false);
    Headless h;
    TweenTargets targets;
    int killed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing and refilling while the timer is paused gives each timed kill the same 5,000
        // tweens with the same 500 matches. Without it, the second kill would find no "flame"
        // tween left.
        Tween::killAll();
        h.runFrames(1);  // frees the killed slots
        makeTweens(targets);
        state.ResumeTiming();
        killed = Tween::killById("flame");
    }
    state.counters["killed"] = killed;
}
BENCHMARK(BM_TweenKillById)->Unit(benchmark::kMicrosecond);

// The runtime's own allocations in a frame with one (empty) animation hook, for comparison.
void BM_EmptyAnimationFrame(benchmark::State& state) {
    log::setEcho(false);
    Headless h;
    h.engine().addPhaseHook(
        FramePhase::Animation, [] {}, 0);
    h.runFrames(3);
    uint64_t before = benchsupport::allocationCount();
    for (auto _ : state) h.engine().frame(1.0 / 60);
    state.counters["allocs/frame"] = static_cast<double>(benchsupport::allocationCount() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyAnimationFrame)->Unit(benchmark::kMicrosecond);

// 50 systems of about 200 live particles each.
void makeSystems(Headless& h, bool withRenderers) {
    for (int i = 0; i < 50; ++i) {
        auto* s = createObject("Fire" + std::to_string(i))->add<ParticleSystem>();
        if (withRenderers) s->object().add<ParticleRenderer>();
        s->startLifetime = FloatRange(1.5f, 2.5f);
        s->startSpeed = FloatRange(1, 3);
        s->startSize = FloatRange(0.2f, 0.4f);
        s->gravityModifier = 0.3f;
        // 100 births a second with a mean lifetime of 2 s keep about 200 particles alive in a
        // system, so about 10,000 over the 50 systems.
        s->emission.rateOverTime = 100;
        s->colorOverLifetime.enabled = true;
        s->colorOverLifetime.color = Gradient({}, {{1, 0}, {0, 1}});
        s->transform().setPosition({static_cast<float>(i), 0, 0});
    }
    // The run is longer than the longest lifetime of 2.5 s, so the first particles have already
    // died when the measuring starts.
    h.runFrames(240);  // 4 s: births and deaths balance
}

void BM_ParticleSimulation(benchmark::State& state) {
    log::setEcho(false);
    Headless h;
    makeSystems(h, false);
    uint64_t before = benchsupport::allocationCount();
    for (auto _ : state) h.engine().frame(1.0 / 60);
    state.counters["allocs/frame"] = static_cast<double>(benchsupport::allocationCount() - before) /
                                     static_cast<double>(state.iterations());
    int live = 0;
    // Counted once after the loop, so this is the number alive at the last frame and not a mean.
    for (auto* s : findAll<ParticleSystem>()) live += s->particleCount();
    state.counters["particles"] = live;
}
BENCHMARK(BM_ParticleSimulation)->Unit(benchmark::kMicrosecond);

// Draw items (bounds, culling, sorting, quads) of the same 50 systems for one orthographic camera that sees
// them all.
void BM_ParticleDrawItems(benchmark::State& state) {
    log::setEcho(false);
    Headless h;
    SceneObject* co = createObject("Main Camera");
    // The systems stand at x = 0 to 49, so x = 25 puts the camera at about the middle of the row.
    co->transform().setPosition({25, 0, -10});
    auto* camera = co->add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
    makeSystems(h, true);
    RenderSystem& rs = RenderSystem::current();
    // One build before the count is read keeps allocations made only by the first build out of the
    // figure.
    rs.buildCameraList(*camera);
    std::vector<ParticleSystem*> systems = findAll<ParticleSystem>();
    uint64_t before = benchsupport::allocationCount();
    size_t quads = 0;
    for (auto _ : state) {
        for (ParticleSystem* s : systems) s->simulate(0);  // a new step: bounds are measured again
        const DrawList& list = rs.buildCameraList(*camera);
        // A quad is two triangles, so six indices: 600 indices count as 100 quads.
        quads = list.indices().size() / 6;
        benchmark::DoNotOptimize(quads);
    }
    state.counters["allocs/build"] = static_cast<double>(benchsupport::allocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_ParticleDrawItems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
