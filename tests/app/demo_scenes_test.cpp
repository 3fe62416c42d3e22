/*
 * Runs the demo scenes in a headless engine and checks them from outside, by object names,
 * positions, simulated touches and the count of logged problems. The fixture starts the whole game
 * on the real content with a temporary directory for saved data, and takes it down again after
 * each test. The last test needs no game: it puts a ground strip component on a bare object and
 * checks its fallbacks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/demo_ground_strip.h"
#include "app/options.h"
#include "app/prepare_game.h"
#include "app/startup.h"
#include "platform/base/log.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/engine/headless.h"
#include "platform/render/mesh_holder.h"
#include "platform/scene/world.h"
#include "platform/ui/toggle.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_dir.h"

namespace {

// The game's own content, generated resources included, started through the build list.
class DemoScenes : public ::testing::Test {
   protected:
    // The engine is created before the content roots are set, and the roots before the game
    // starts, since starting loads the scene from them. The five frames give the scene time to
    // come up. A failed ASSERT here leaves this helper but not the test that called it.
    void start(const std::string& scene) {
        dir_ = std::make_unique<testsupport::TempDir>("demo_scenes");
        engine::EngineOptions eo;
        eo.device.persistentDir = dir_->path();
        host_ = std::make_unique<engine::Headless>(eo);
        const app::GameRoots roots = testsupport::contentRoots();
        engine::paths::setContentRoot(roots.content);
        engine::paths::setResourceRoot(roots.resources);
        engine::paths::setGeneratedResourceRoot(roots.generated);
        app::Options opt;
        opt.scene = scene;
        ASSERT_TRUE(app::startGame(opt));
        host_->runFrames(5);
    }
    // The engine goes first, while its content roots and its persistent directory still exist; the
    // directory is removed last.
    void TearDown() override {
        host_.reset();
        app::resetGameRoots();
        dir_.reset();
    }
    // Warnings count as well as errors, so a scene that loads with a mere warning fails its test.
    int problems() const {
        return host_->capture().count(engine::log::Kind::Warning) +
               host_->capture().count(engine::log::Kind::Error);
    }
    engine::SceneObject* find(std::string_view name) const { return engine::findByName(name); }

    std::unique_ptr<testsupport::TempDir> dir_;
    std::unique_ptr<engine::Headless> host_;
};

TEST_F(DemoScenes, RenderDemoLoadsItsStripAndMoves) {
    start("render_demo");
    EXPECT_EQ(engine::Scenes::activeSceneName(), "render_demo");
    EXPECT_EQ(problems(), 0);
    auto* holder = find("Ground")->get<engine::MeshHolder>();
    ASSERT_TRUE(holder && holder->mesh);
    // 32 segments have 33 edges, and 33 * 2 = 66.
    EXPECT_EQ(holder->mesh->vertices().size(), 66u);  // 32 segments, two vertices per edge
    engine::Vec3 before = find("Mover")->transform().position();
    host_->runFrames(20);
    EXPECT_GT((find("Mover")->transform().position() - before).length(), 0.1f);
}

TEST_F(DemoScenes, UiDemoScrollsToACardAndToggles) {
    start("ui_demo");
    EXPECT_EQ(engine::Scenes::activeSceneName(), "ui_demo");
    EXPECT_EQ(problems(), 0);
    // The scroll view sits 260 UI units above the centre: 1536 units over 720 pixels.
    float y = 360 + 260 * 720 / 1536.f, x = 640;
    host_->touchDown(0, x, y);
    host_->runFrames(1);
    // Ten steps of 20 pixels take x from 640 to 440. A frame runs after each step, so the drag
    // arrives as a movement over time and not as one jump.
    for (int i = 0; i < 10; ++i) {
        x -= 20;
        host_->touchMove(0, x, y);
        host_->runFrames(1);
    }
    host_->runFrames(30);  // held still: no glide
    host_->touchUp(0, x, y);
    // Leaves the view 180 frames to settle on a card before positions are compared.
    host_->runFrames(180);
    // Card 4 is nearest the view centre after a 200-pixel drag to the left; the view springs to it.
    float centre = find("Scroll Frame")->transform().position().x;
    EXPECT_NEAR(find("Card 4")->transform().position().x, centre, 0.05f);

    auto* toggle = find("Sound Toggle")->get<engine::ui::Toggle>();
    ASSERT_TRUE(toggle->isOn());
    // The same conversion as above, now from the screen centre to the toggle: 390 units down is
    // about 183 pixels and 700 units left about 328, so the tap lands near (312, 177).
    float ty = 360 - 390 * 720 / 1536.f, tx = 640 - 700 * 720 / 1536.f;
    host_->touchDown(1, tx, ty);
    host_->runFrames(1);
    host_->touchUp(1, tx, ty);
    host_->runFrames(1);
    EXPECT_FALSE(toggle->isOn());
    ASSERT_NE(toggle->checkmark.get(), nullptr);
    // The state alone is not enough: the checkmark object must be switched off too, as that is
    // what the player sees.
    EXPECT_FALSE(toggle->checkmark->isActiveSelf());
}

TEST(DemoGroundStrip, BadSizesFallBackWithAWarning) {
    engine::Headless h;
    engine::SceneObject* o = engine::createObject("Strip");
    auto* strip = o->add<app::DemoGroundStrip>();
    // Zero segments is not usable, so the strip takes its default of 32 and ends with the same 66
    // vertices as in the demo scene.
    strip->segments = 0;
    h.runFrames(1);
    ASSERT_NE(o->get<engine::MeshHolder>(), nullptr);
    EXPECT_EQ(o->get<engine::MeshHolder>()->mesh->vertices().size(), 66u);
    EXPECT_EQ(h.capture().count(engine::log::Kind::Warning), 2);  // the segments, and the missing holder
}

}  // namespace
