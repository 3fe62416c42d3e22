/*
 * Turns SIGTERM into an ordinary quit request: the handler only sets a flag, and an input-phase
 * hook clears it and calls requestQuit on the current runtime.
 */
#include "platform/device/quit_signals.h"

#include <csignal>

#include "platform/time/runtime.h"

namespace engine {
namespace {

// The handler can interrupt the program at almost any point, so it touches nothing but this flag,
// in the type the language allows for that.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void onQuitSignal(int) { gQuitSignal = 1; }

// Hands a caught signal to the engine at the start of a frame.
struct QuitSignalWatch {
    Runtime::HookToken hook;
    QuitSignalWatch() {
        hook = Runtime::current().addPhaseHook(
            FramePhase::Input,
            [] {
                if (!gQuitSignal) return;
                gQuitSignal = 0;
                Runtime::current().requestQuit();
            },
            hook_order::kQuitSignals);
    }
    ~QuitSignalWatch() {
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook);
    }
};

}  // namespace

void installQuitSignals() {
    static bool installed = false;
    if (!installed) {
        struct sigaction sa {};
        sa.sa_handler = onQuitSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, nullptr);
        installed = true;
    }
    // Outside the guard: the handler is set once per process, but the watch is asked of whichever
    // runtime is current.
    Runtime::current().service<QuitSignalWatch>();
}

bool quitSignalPending() { return gQuitSignal != 0; }

}  // namespace engine
