#include "platform/device/quit_signals.h"

#include <csignal>

#include "platform/time/engine.h"

namespace engine {
namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void onQuitSignal(int) { gQuitSignal = 1; }

// Hands a caught signal to the engine at the start of a frame.
struct QuitSignalWatch {
    Engine::HookToken hook;
    QuitSignalWatch() {
        hook = Engine::current().addPhaseHook(
            FramePhase::Input,
            [] {
                if (!gQuitSignal) return;
                gQuitSignal = 0;
                Engine::current().requestQuit();
            },
            -200);
    }
    ~QuitSignalWatch() {
        if (Engine::exists()) Engine::current().removePhaseHook(hook);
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
    Engine::current().service<QuitSignalWatch>();
}

bool quitSignalPending() { return gQuitSignal != 0; }

}  // namespace engine
