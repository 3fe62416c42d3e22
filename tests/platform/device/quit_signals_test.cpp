/*
 * Checks that a real SIGTERM becomes one orderly quit. std::raise returns after the handler has
 * run, so the test can see the signal pending before a frame turns it into a quit request.
 */
#include "platform/device/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

class QuitListener : public ComponentT<QuitListener> {
   public:
    // Must be set before a quit arrives, because onQuit increments through it.
    int* count = nullptr;
    void onQuit() override { ++*count; }
};

TEST(QuitSignals, SigtermRaisesTheQuitPathOnce) {
    Headless h;
    installQuitSignals();
    // Installing twice must not double the events counted below.
    installQuitSignals();
    int events = 0, callbacks = 0;
    h.engine().quitting.add([&] { ++events; });
    createObject("Listener")->add<QuitListener>()->count = &callbacks;
    std::raise(SIGTERM);
    EXPECT_TRUE(quitSignalPending());
    EXPECT_FALSE(h.engine().quitRequested());  // handed over at the next frame
    h.engine().frame(1.0 / 60);
    EXPECT_TRUE(h.engine().quitRequested());
    std::raise(SIGTERM);
    h.engine().frame(1.0 / 60);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
