/*
 * Checks that analytics events add no log line, and that a marker component takes its event name
 * from the scene it is added in, here "Enter_title" for the scene "title".
 */
#include <gtest/gtest.h>

#include "core/data/FireBaseAnalytic.h"
#include "core/data/FireBaseLog.h"
#include "tests/core/core_fixture.h"

namespace {

class AnalyticsTest : public coretest::CoreTest {};

TEST_F(AnalyticsTest, HooksFormTheirNamesAndPassNothingOn) {
    h().world().replaceScenes("title", 2, [](engine::Scene&) {});
    h().clearLogs();
    game::FireBaseAnalytic::LogEvent("");
    game::FireBaseAnalytic::LogEvent("photo", "wall");
    game::FireBaseAnalytic::LogEvent("photo", "wall", "closed");
    auto* marker = engine::createObject("Marker")->add<game::FireBaseLog>();
    EXPECT_EQ(marker->lastEventName(), "Enter_title");
    // Destroyed before the final check, so a line logged on removal would also show up there.
    engine::destroyNow(marker);
    EXPECT_TRUE(h().logs().empty());
}

}  // namespace
