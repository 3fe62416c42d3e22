/*
 * Feeds accepted and refused sizes to one Headless in sequence. Each row depends on the rows
 * before it, since a refused call must leave the last accepted size in place.
 */
#include "platform/device/screen.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

TEST(Screen, HeadlessRecordsResolutionsAndRefusesBadSizes) {
    Headless h;
    struct Case {
        int w, h;
        bool fullscreen, ok;
        // Size expected after the call: 0x720 is refused, so the screen still reads 1920x886 from
        // the first row.
        int expectW, expectH;
    } cases[] = {{1920, 886, false, true, 1920, 886},
                 {0, 720, false, false, 1920, 886},
                 {800, -1, true, false, 1920, 886},
                 {1024, 768, true, true, 1024, 768}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(screen::setResolution(c.w, c.h, c.fullscreen, &error), c.ok) << c.w << "x" << c.h;
        EXPECT_EQ(error.empty(), c.ok);
        EXPECT_EQ(Device::screenWidth(), c.expectW);
        EXPECT_EQ(Device::screenHeight(), c.expectH);
    }
    // Only the two accepted calls are recorded, with their fullscreen flags; the two refused ones
    // appear as error logs instead.
    EXPECT_EQ(screen::resolutionCalls(),
              (std::vector<screen::ResolutionCall>{{1920, 886, false}, {1024, 768, true}}));
    EXPECT_EQ(h.capture().count(log::Kind::Error, "refused"), 2);
}

}  // namespace
