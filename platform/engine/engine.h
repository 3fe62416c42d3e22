#pragma once

#include <cstdint>

#include "platform/device/device.h"
#include "platform/engine/frame_hooks.h"
#include "platform/input/input.h"
#include "platform/time/runtime.h"

namespace engine {

struct EngineOptions {
    DeviceFacts device;
    uint64_t seed = 1;
    double startTime = 0;  // initial scaled and real clocks, seconds
    bool headless = true;
};

// One engine instance: the runtime (world, clocks, routines, hooks, services), the input and the frame loop
// (see frame_order.md). One at a time; a new one invalidates every handle of the previous one.
//
// current() is the engine created last that still lives. With none it logs and makes a fallback engine,
// which is current again whenever no other engine lives.
class Engine : public Runtime {
   public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine() override;

    static Engine& current();
    static bool exists() { return Runtime::exists(); }

    Input& input() { return input_; }
    const EngineOptions& options() const { return options_; }

    // Runs one frame with the given real time step.
    void frame(double realDt);

   private:
    void resumeCurrent() override;

    EngineOptions options_;
    Input input_;
};

}  // namespace engine
