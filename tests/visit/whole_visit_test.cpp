#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/startup.h"
#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "menus/title/StartButtonClick.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/engine/headless.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"
#include "race/photos/jirping.h"

namespace {

using game::SceneLoadMode;
constexpr SceneLoadMode kMenu = SceneLoadMode::LoadingCacheStreamFadeAsync;

// The game from "boot", with every LoadScene call and every loaded scene recorded.
class VisitWorld : public ::testing::Test {
   protected:
    void SetUp() override { start(""); }
    void start(const std::string& scene) {
        dir_ = std::filesystem::temp_directory_path() / ("whole_visit_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::EngineOptions eo;
        eo.device.persistentDir = dir_.string();
        eo.seed = 1;
        host_ = std::make_unique<engine::Headless>(eo);
        engine::paths::setContentRoot(VISIT_CONTENT_DIR);
        engine::paths::setResourceRoot(std::string(VISIT_CONTENT_DIR) + "/resources");
        engine::paths::setGeneratedResourceRoot(VISIT_GENERATED_DIR);
        loadedToken_ = engine::Scenes::loaded().add(
            [this](const engine::Scene& s, engine::LoadMode) { loaded.push_back(s.name()); });
        app::Options opt;
        opt.scene = scene;
        ASSERT_TRUE(app::startGame(opt));
        ASSERT_NE(game::App::Level(), nullptr);
        game::App::Level()->SetLoadObserver(
            [this](const game::MgrLevel::LoadCall& c) { calls.push_back(c); });
    }
    void TearDown() override {
        if (game::MgrLevel* level = game::App::Level()) level->SetLoadObserver({});
        engine::Scenes::loaded().remove(loadedToken_);
        host_.reset();
        engine::paths::setContentRoot("");
        engine::paths::setResourceRoot("");
        engine::paths::setGeneratedResourceRoot("");
        std::filesystem::remove_all(dir_);
    }

    // Waits for the scene to be active and the loader free again.
    void waitScene(const std::string& name, double maxSeconds) {
        ASSERT_TRUE(host_->runUntil(
            [&] {
                game::MgrLevel* level = game::App::Level();
                return engine::Scenes::activeSceneName() == name && level && !level->isLoading;
            },
            maxSeconds))
            << "waiting for " << name << ", at " << engine::Scenes::activeSceneName();
    }
    // The last accepted call.
    const game::MgrLevel::LoadCall* lastAccepted() const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->accepted) return &*it;
        return nullptr;
    }
    void expectLastAccepted(const std::string& scene, float delay, SceneLoadMode mode) const {
        const game::MgrLevel::LoadCall* c = lastAccepted();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->scene, scene);
        EXPECT_FLOAT_EQ(c->delay, delay) << scene;
        EXPECT_EQ(c->mode, mode) << scene;
        EXPECT_FLOAT_EQ(c->extraWait, 0) << scene;
        EXPECT_TRUE(c->fadeFirst && c->fadeLast) << scene;
    }
    template <typename T>
    T* waitFor(double maxSeconds) {
        T* found = nullptr;
        host_->runUntil([&] { return (found = engine::findFirst<T>()) != nullptr; }, maxSeconds);
        return found;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Headless> host_;
    uint64_t loadedToken_ = 0;
    std::vector<std::string> loaded;
    std::vector<game::MgrLevel::LoadCall> calls;
};

class WholeVisit : public VisitWorld {};

// Each screen's own handler starts the next change: logo and title, garage rows, map, race, wall, garage,
// the back key to the title.
TEST_F(WholeVisit, LogoTitleGarageMapRaceWallAndBackToTheTitle) {
    waitScene("logo", 8);
    expectLastAccepted("logo", 0.1f, SceneLoadMode::StreamFadeAsync);
    waitScene("title", 8);  // the logo's timer
    expectLastAccepted("title", 0, kMenu);

    game::StartButtonClick* start = waitFor<game::StartButtonClick>(2);
    ASSERT_NE(start, nullptr);
    host_->runFor(0.5);
    start->onClick();
    expectLastAccepted("selectcarnew2", 0.5f, kMenu);
    const size_t accepted = calls.size();
    start->onClick();  // a second tap does nothing
    EXPECT_EQ(calls.size(), accepted);
    waitScene("selectcarnew2", 8);

    auto* garage = waitFor<game::LevelManager_SelectCar>(2);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(host_->runUntil([&] { return garage->curState == game::SelectCarState::chooseDriver; }, 8));
    garage->EnterChooseCar();
    ASSERT_TRUE(host_->runUntil([&] { return garage->curState == game::SelectCarState::chooseCar; }, 8));
    garage->StartGame();
    expectLastAccepted("selectscenenew", 0.8f, kMenu);
    waitScene("selectscenenew", 8);

    auto* map = waitFor<game::LevelManager_SelectMap>(2);
    ASSERT_NE(map, nullptr);
    host_->runFor(3.5);  // the first-visit pan
    map->EnterLevel("level_flat");
    expectLastAccepted("level_flat", 0.5f, kMenu);
    waitScene("level_flat", 15);

    host_->runFor(1);
    game::jirping* wall = game::jirping::mInstance.get();
    ASSERT_NE(wall, nullptr);
    wall->LeaveRace(1);  // the wall with no photo
    expectLastAccepted("selectcarnew2", 1, kMenu);
    waitScene("selectcarnew2", 10);

    garage = waitFor<game::LevelManager_SelectCar>(2);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(host_->runUntil([&] { return garage->curState == game::SelectCarState::chooseDriver; }, 8));
    host_->runFor(0.5);
    host_->keyDown(engine::Key::Back);
    host_->runFrames(1);
    host_->keyUp(engine::Key::Back);
    expectLastAccepted("title", 0.8f, kMenu);
    waitScene("title", 8);

    const std::vector<std::string> expected = {
        "boot",           "logo",    "Loading",    "title",   "Loading",       "selectcarnew2", "Loading",
        "selectscenenew", "Loading", "level_flat", "Loading", "selectcarnew2", "Loading",       "title"};
    std::vector<std::string> seen = loaded;
    if (!seen.empty() && seen.front() != "boot")
        seen.insert(seen.begin(), "boot");  // boot loads before the hook
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(host_->capture().count(engine::log::Kind::Error), 0);
}

// The back key with no pop-up, in a scene started directly: the change it asks for, or a quit ("").
struct BackCase {
    const char* scene;
    const char* target;
};

class BackKey : public VisitWorld, public ::testing::WithParamInterface<BackCase> {
   protected:
    void SetUp() override { start(GetParam().scene); }
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.scene; }

TEST_P(BackKey, DoesWhatTheSceneSays) {
    const BackCase& c = GetParam();
    waitScene(c.scene, 5);
    host_->runFor(1);
    calls.clear();
    host_->keyDown(engine::Key::Back);
    host_->runFrames(1);
    host_->keyUp(engine::Key::Back);
    if (std::string(c.target).empty()) {
        EXPECT_TRUE(engine::quitRequested());
        EXPECT_TRUE(calls.empty());
        return;
    }
    EXPECT_FALSE(engine::quitRequested());
    expectLastAccepted(c.target, 0, kMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKey,
    ::testing::Values(BackCase{"logo", ""}, BackCase{"title", ""},
                      BackCase{"selectscenenew", "selectcarnew2"}, BackCase{"level_flat", "selectcarnew2"},
                      BackCase{"level_hills", "selectcarnew2"}, BackCase{"rope_demo_1", ""},
                      BackCase{"cartest", ""}, BackCase{"terrain_gallery", ""}, BackCase{"render_demo", ""},
                      BackCase{"ui_demo", ""}, BackCase{"promo_demo", ""}, BackCase{"parents_demo", ""}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
