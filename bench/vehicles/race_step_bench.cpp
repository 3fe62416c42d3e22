// Micro cases of the race step: one frame of the scripted race, and the car's land-angle decision.
#include <benchmark/benchmark.h>

#include "bench/support/race_world.h"
#include "platform/engine/headless.h"
#include "platform/scene/world.h"
#include "vehicles/CarParent.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
    racebench::RaceWorld world;
    for (int i = 0; i < 300; ++i) world.frame();  // past the start
    for (auto _ : state) world.frame();
    benchmark::DoNotOptimize(world.stateHash());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

void BM_ComputeLandAngle(benchmark::State& state) {
    engine::Headless h;
    auto* car = engine::createObject("Car")->add<game::CarParent>();
    car->setEnabled(false);
    float roll = -179;
    for (auto _ : state) {
        benchmark::DoNotOptimize(car->ComputeLandAngle(roll));
        roll = roll > 179 ? -179 : roll + 7;
    }
}
BENCHMARK(BM_ComputeLandAngle);

}  // namespace

BENCHMARK_MAIN();
