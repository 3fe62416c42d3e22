/*
 * Opens a window on a headless engine and checks that a size below the minimum is raised, that the
 * size reaches both the callback and the device, and that the SDL backend is in place after
 * opening and gone after closing.
 */
#include "platform/render/window.h"

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine/headless.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_backend.h"

using namespace engine;

namespace {

// On the dummy video driver a window gets the software renderer.
TEST(Window, OpensAtLeastTheMinimumSizeAndReportsTheScreen) {
    Headless h;
    Window w;
    int calls = 0, lastW = 0, lastH = 0;
    // Must be set before open(), because the single expected call arrives while open() runs.
    w.screenChanged = [&](int width, int height, bool) {
        ++calls;
        lastW = width;
        lastH = height;
    };
    ASSERT_TRUE(w.open("test", 320, 200, true));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastW, Window::kMinWidth);
    EXPECT_EQ(lastH, Window::kMinHeight);
    EXPECT_EQ(Device::screenWidth(), Window::kMinWidth);
    ASSERT_NE(RenderSystem::current().sdlBackend(), nullptr);
    EXPECT_STREQ(RenderSystem::current().backend().name(), "software");
    h.runFrames(2);
    w.close();
    EXPECT_EQ(RenderSystem::current().sdlBackend(), nullptr);  // back to recording
    h.runFrames(1);
}

}  // namespace
