// Costs of the runtime's hot paths: frame callbacks, routine waits, instantiate and destroy.
#include <benchmark/benchmark.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

// Overrides onFrame, so a frame must call into each instance. The growing sum gives the call a
// visible effect.
class Adder : public ComponentT<Adder> {
   public:
    int64_t sum = 0;
    void onFrame() override { sum += 1; }
};

// Has no onFrame override, so frames over it show what a component costs when there is nothing to
// call.
class Passive : public ComponentT<Passive> {
   public:
    int value = 0;
};

struct Linked : ComponentT<Linked> {
    Ref<SceneObject> a, b;
    int x = 0;
    static void declareFields(Fields<Linked>& f) {
        f("a", &Linked::a);
        f("b", &Linked::b);
        f("x", &Linked::x);
    }
};

void quietEngine() { log::setEcho(false); }

void BM_OnFrame(benchmark::State& state) {
    quietEngine();
    Headless h;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) createObject("A")->add<Adder>();
    // Two untimed frames first, so one-off work on new components stays out of the measurement.
    h.runFrames(2);
    for (auto _ : state) h.engine().frame(1.0 / 60);
    // The rate flag multiplies n by the iterations and divides by the elapsed time, and kInvert
    // turns that into time per component. With 10000 components, a 50 us frame reports 5 ns.
    state.counters["ns/component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OnFrame)->Arg(10000);

void BM_NoOverride(benchmark::State& state) {
    quietEngine();
    Headless h;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) createObject("P")->add<Passive>();
    h.runFrames(2);
    for (auto _ : state) h.engine().frame(1.0 / 60);
    state.counters["ns/component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NoOverride)->Arg(10000);

// Never finishes, so the number of live routines stays constant while the benchmark runs.
Routine everyFrame() {
    for (;;) co_await wait::nextFrame();
}
Routine everyHalfSecond() {
    for (;;) co_await wait::seconds(0.5);
}

void BM_RoutinesNextFrame(benchmark::State& state) {
    quietEngine();
    Headless h;
    auto* owner = createObject("O")->add<Passive>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) owner->startRoutine(everyFrame());
    h.runFrames(2);
    for (auto _ : state) h.engine().frame(1.0 / 60);
    state.counters["ns/routine"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesNextFrame)->Arg(10000);

void BM_RoutinesSecondsSpread(benchmark::State& state) {
    quietEngine();
    Headless h;
    auto* owner = createObject("O")->add<Passive>();
    const int n = static_cast<int>(state.range(0));
    // Start one batch per frame over half a second, so about 1/30 of them are due each frame.
    for (int f = 0; f < 30; ++f) {
        // Integer division: 10000 / 30 gives 333, so 30 batches start 9990 routines. Below 30 the
        // batches would be empty.
        for (int i = 0; i < n / 30; ++i) owner->startRoutine(everyHalfSecond());
        h.engine().frame(1.0 / 60);
    }
    for (auto _ : state) h.engine().frame(1.0 / 60);
    // Divides by the routines due in one frame, not by all those waiting, so the cost of keeping
    // the rest parked is part of this figure.
    state.counters["ns/due routine"] =
        benchmark::Counter(static_cast<double>(n / 30),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesSecondsSpread)->Arg(10000);

void BM_InstantiateDestroy(benchmark::State& state) {
    quietEngine();
    Headless h;
    // 50 objects, 3 components each, 20 internal references.
    SceneObject* root = makePrototype("Root");
    std::vector<SceneObject*> all{root};
    // Parent index (i - 1) / 3 makes a tree with up to three children per node: objects 1 to 3
    // hang under the root, 4 to 6 under object 1, and 49 under 16.
    for (int i = 1; i < 50; ++i) all.push_back(makePrototype("N", all[(i - 1) / 3]));
    int refs = 0;
    for (auto* o : all) {
        auto* l = o->add<Linked>();
        o->add<Passive>();
        o->add<Adder>();
        if (refs < 20) {
            // 7 and 50 share no factor, so the 20 targets differ: 0, 7, and so on to 49, then 56 %
            // 50 = 6. All lie inside the copied tree.
            l->a = all[(refs * 7) % 50];
            ++refs;
        }
    }
    for (auto _ : state) {
        SceneObject* copy = instantiate(root);
        destroyNow(copy);
        // The frame is timed too, so ns/object covers instantiate, destroy and one engine frame,
        // spread over the 50 objects.
        h.engine().frame(1.0 / 60);
    }
    state.counters["ns/object"] =
        benchmark::Counter(50.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace

BENCHMARK_MAIN();
