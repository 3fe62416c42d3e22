/*
 * Runs the development aids inside the game's real scenes rather than in hand-made ones. The
 * fixture copies the data folder to a temporary place, starts a headless engine on it, points the
 * global content roots at the game's content and opens one scene. Tests then look up the aids in
 * the world and use them through their buttons or keys. Since saving goes to the copy, the shipped
 * files stay unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/startup.h"
#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "devtools/CarCycler.h"
#include "devtools/DebugOnly.h"
#include "devtools/TestController.h"
#include "devtools/aids/Test1.h"
#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/engine/headless.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/input_field.h"
#include "vehicles/CarParent.h"

namespace {

// The game's own content started through the build list, with a copy of content/data as the read-only
// folder.
class DevtoolsContent : public ::testing::Test {
   protected:
    void start(const std::string& scene) {
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("devtools_content_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left, which would make the copy
        // below fail on existing files.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        // Without a recursive option this copies the files directly in the folder and leaves
        // subfolders out.
        std::filesystem::copy(std::string(APP_CONTENT_DIR) + "/data", dir_ / "readonly");
        engine::EngineOptions eo;
        eo.device.persistentDir = (dir_ / "data").string();
        eo.device.readOnlyDir = (dir_ / "readonly").string();
        host_ = std::make_unique<engine::Headless>(eo);
        engine::log::setEcho(false);
        engine::paths::setContentRoot(APP_CONTENT_DIR);
        engine::paths::setResourceRoot(std::string(APP_CONTENT_DIR) + "/resources");
        engine::paths::setGeneratedResourceRoot(APP_GENERATED_DIR);
        app::Options opt;
        opt.scene = scene;
        ASSERT_TRUE(app::startGame(opt));
        // Gives the scene a few frames to load before its name is checked.
        host_->runFrames(5);
        ASSERT_EQ(engine::Scenes::activeSceneName(), scene);
    }
    void TearDown() override {
        // The engine goes first, while its folders and roots still exist. The roots are global, so
        // they are reset for the next test.
        host_.reset();
        engine::paths::setContentRoot("");
        engine::paths::setResourceRoot("");
        engine::paths::setGeneratedResourceRoot("");
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Headless> host_;
};

TEST_F(DevtoolsContent, HillsTuningPanelShowsThePickupsEffectsAndSavesTheShippedText) {
    start("level_hills");
    game::TestController* panel = engine::findFirst<game::TestController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->object().getInParents<game::DebugOnly>(true), nullptr);
    ASSERT_EQ(panel->propEffects.size(), 2u);
    ASSERT_EQ(panel->m_uiProps.size(), 2u);
    // Each effect has to point to a live object; the right count alone would also pass with empty
    // references.
    for (const auto& e : panel->propEffects) ASSERT_NE(e.get(), nullptr);
    EXPECT_EQ(panel->m_uiProps[1].m_inPutFieldAddForce->text(), "120");
    EXPECT_EQ(panel->m_uiProps[1].m_inPutFieldLimitSpeed->text(), "16");
    const std::string path = (dir_ / "readonly" / "level_hills.json").string();
    EXPECT_EQ(panel->m_path, path);
    const std::string shipped =
        engine::files::readText(std::string(APP_CONTENT_DIR) + "/data/level_hills.json").bytes;
    // With the file gone, the text read back can only come from the save. Comparing bytes also
    // catches a change in number format or layout.
    std::filesystem::remove(path);
    panel->m_saveButton->onClickEvent();
    EXPECT_EQ(engine::files::readText(path).bytes, shipped);
    EXPECT_EQ(host_->capture().count(engine::log::Kind::Error, "TestController"), 0);
}

TEST_F(DevtoolsContent, CarTestCyclesThePlayersCarWithN) {
    start("cartest");
    game::CarCycler* cycler = engine::findFirst<game::CarCycler>();
    ASSERT_NE(cycler, nullptr);
    const std::string first = cycler->carId;
    const auto& ids = game::App::Data()->carIds;
    auto at = std::find(ids.begin(), ids.end(), first);
    ASSERT_NE(at, ids.end()) << first;
    // Held for one frame and then released, so the press counts as a single step.
    host_->keyDown(engine::Key::N);
    host_->runFrames(1);
    host_->keyUp(engine::Key::N);
    host_->runFrames(2);
    // Steps to the next id in the list, which requires that the scene's first car is not the last
    // one listed.
    EXPECT_EQ(cycler->carId, *(at + 1));
    int players = 0;
    // A replaced car may still be in the world while it waits to be destroyed, so those are left
    // out of the count.
    for (game::CarParent* c : engine::World::current().findAll<game::CarParent>())
        players += c->object().destroyPending() ? 0 : 1;
    EXPECT_EQ(players, 1);
    EXPECT_EQ(host_->capture().count(engine::log::Kind::Error, "CarCycler"), 0);
}

TEST_F(DevtoolsContent, DemoSceneShowsTheAids) {
    start("devtools_demo");
    EXPECT_NE(engine::findByName("tolvetechnology5(Clone)"), nullptr);
    EXPECT_NE(engine::findByName("tolvetechnology5autocar(Clone)"), nullptr);
    game::TestController* panel = engine::findFirst<game::TestController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->propEffects.size(), 2u);
    game::Test1* trail = engine::findFirst<game::Test1>();
    ASSERT_TRUE(trail && trail->car.get() && trail->lineRenderer.get());
    // The trail already holds its 50 points after the few frames that start runs.
    EXPECT_EQ(trail->posArray.size(), 50u);
    // Counts errors from every source, not just from the aids looked up above.
    EXPECT_EQ(host_->capture().count(engine::log::Kind::Error), 0);
}

}  // namespace
