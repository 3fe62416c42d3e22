/*
 * Starts the first scene, lets it build the application root within two frames, then quits and
 * checks the screen settings file.
 */
#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/app/ClosingScript.h"
#include "platform/data/files.h"
#include "platform/data/scenes.h"
#include "tests/core/core_fixture.h"

namespace {

class BootTest : public coretest::CoreTest {};

TEST_F(BootTest, FirstSceneBringsTheCoreUpAndQuitWritesTheScreenFile) {
    ASSERT_TRUE(engine::Scenes::startFirst());
    EXPECT_EQ(engine::Scenes::activeSceneName(), "boot");
    EXPECT_EQ(engine::World::current().findFirst<game::App>(),
              nullptr);  // nothing but the first access builds it
    h().runFrames(2);
    auto* app = engine::World::current().findFirst<game::App>();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->object().name(), "App");
    EXPECT_TRUE(h().capture().contains("<color=#DC00FFFF>Test Model !</color>"));
    h().quit();
    // The test stores no screen settings, so each of the six lines falls back to 0.
    EXPECT_EQ(engine::files::readAll(game::ClosingScript::FilePath()).bytes, "0\n0\n0\n0\n0\n0\n");
}

}  // namespace
