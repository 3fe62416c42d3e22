// The physics-step sequence of one water without bodies: a 400-node and a 4,000-node lake, both with the
// default window of 200 nodes around the camera. Reports the heap allocations per step once it runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/water/Water.h"
#include "race/water/WaterRegistry.h"

namespace {

std::unique_ptr<engine::Headless> gEngine;

// A lake of `nodes` nodes, 0.25 apart, with idle waves, centred under the main camera.
game::Water* makeLake(int nodes) {
    engine::SceneObject* o = engine::createObject("Lake");
    o->setActive(false);
    auto* water = o->add<game::Water>();
    water->_EdgeCount = nodes - 1;
    water->_Size = {0.25f * static_cast<float>(nodes - 1), 4};
    water->_IdleWaveNum = 3;
    water->_IdleWaveForce = 0.02f;
    water->_IdleWavesSpeed = 8;
    o->setActive(true);
    return water;
}

void WaterStep(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    engine::SceneObject* cameraObject = engine::createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->add<engine::Camera>();
    cameraObject->transform().setPosition({0, 0, -10});
    game::Water* water = makeLake(nodes);
    gEngine->runFrames(2, 0.02);
    if (!water->simulating()) {
        state.SkipWithError("the water did not build");
        return;
    }
    water->Splash(0, {0, -100});
    for (int i = 0; i < 50; ++i) water->onPhysicsStep();  // warm: buffers sized, waves running
    const uint64_t before = benchsupport::allocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        water->onPhysicsStep();
        ++steps;
    }
    const uint64_t allocations = benchsupport::allocationCount() - before;
    state.counters["allocs_per_step"] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    state.counters["window"] = water->_ActiveEnd - water->_ActiveStart;
    engine::destroyNow(&water->object());
    engine::destroyNow(cameraObject);
}

BENCHMARK(WaterStep)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::EngineOptions options;
    options.seed = 5;
    gEngine = std::make_unique<engine::Headless>(options);
    engine::log::setEcho(false);
    game::registerWaterTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gEngine.reset();
    return 0;
}
