/*
 * Runs a complete race on a real level without a window. The constructor prepares the engine and
 * game, loads the scene and records in ready_ whether the cars and finish line are there. After
 * that each frame() advances the race by one step of kDt, and the queries read the race's state
 * from the live scene and the static car references. Check ready() before running frames.
 */
#include "bench/support/race_level.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/prepare_game.h"
#include "bench/support/race_world.h"
#include "core/app/App.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/physics/body2d.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "race/finish/EndMove.h"
#include "race/photos/jirping.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racebench {

LevelRace::LevelRace(const std::string& scene, const std::string& sceneFile, int screenWidth,
                     int screenHeight) {
    // The process id keeps benchmarks running at the same time out of each other's saved data.
    dir_ = (std::filesystem::temp_directory_path() / ("race_level_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
    engine::EngineOptions options;
    options.device.persistentDir = dir_;
    options.seed = 3;
    headless_ = std::make_unique<engine::Headless>(options);
    engine::log::setEcho(false);
    app::prepareGame({RACE_BENCH_CONTENT_DIR, std::string(RACE_BENCH_CONTENT_DIR) + "/resources",
                      RACE_BENCH_GENERATED_DIR});
    engine::Device::setScreenSize(screenWidth, screenHeight);
    if (!engine::RenderSystem::current().useOffscreenBackend(screenWidth, screenHeight))
        engine::log::error("race bench: no offscreen render target");
    game::App::FirstRun = false;
    // Changes the template, so it has to happen before App::Instance() below.
    if (engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("App"))
        if (auto* app = proto->get<game::App>()) app->_DebugConsole = {};
    game::App::Instance();
    // Seeded again after start-up, so random numbers drawn while preparing the game do not shift
    // those of the race.
    engine::Random::seed(9);
    // sceneFile is captured by value because the loader runs later, when the scene is loaded. On a
    // read error it logs and adopts no objects.
    if (!sceneFile.empty()) {
        // The benchmark level is no scene of the build list: it is read from the build tree.
        engine::Scenes::registerScene(scene, [sceneFile] {
            engine::files::ReadResult text = engine::files::readText(sceneFile);
            if (!text) {
                engine::log::error("race bench: " + sceneFile + ": " + text.error);
                return;
            }
            engine::ObjectsResult objects =
                engine::readObjectsJson(text.bytes, engine::defaultObjectsSource(sceneFile, false));
            for (engine::SceneObject* o : objects.roots) engine::World::current().adopt(o);
        });
    }
    engine::LoadOp op = engine::Scenes::load(scene);
    headless_->runFrames(1, kDt);
    // The load gets a single frame to complete; if it is still pending or has failed, the race
    // counts as not ready.
    ready_ = op->done() && !op->failed() && game::RaceCars::playerCar && game::RaceCars::bossCar &&
             game::RaceCars::soldierCar && engine::findFirst<game::EndMove>();
    // At 1280 x 720 the finger rests at (1152, 360).
    fingerX_ = static_cast<float>(screenWidth) * 0.9f;
    fingerY_ = static_cast<float>(screenHeight) * 0.5f;
}

// The engine goes first, while the game roots still exist, and the directory last, since it is the
// engine's persistent storage.
LevelRace::~LevelRace() {
    headless_.reset();
    app::resetGameRoots();
    std::filesystem::remove_all(dir_);
}

// The finger goes down on the first call and is never lifted, so touched_ is true after that call
// and false after later ones.
void LevelRace::frame() {
    touched_ = false;
    if (!held_) {
        headless_->touchDown(0, fingerX_, fingerY_);
        held_ = touched_ = true;
    }
    headless_->runFrames(1, kDt);
}

bool LevelRace::allFinished() const {
    const game::EndMove* line = engine::findFirst<game::EndMove>();
    if (!line) return false;
    const engine::Component* cars[] = {game::RaceCars::playerCar.get(), game::RaceCars::bossCar.get(),
                                       game::RaceCars::soldierCar.get()};
    // A missing car counts as not finished, so a car that is gone keeps this false.
    for (const engine::Component* c : cars)
        if (!c || !line->PlaceOf(*c)) return false;
    return true;
}

int LevelRace::photos() const {
    const game::jirping* wall = engine::findFirst<game::jirping>();
    return wall ? wall->photoCount : 0;
}

uint64_t LevelRace::stateHash() const {
    return carsStateHash(game::RaceCars::playerCar.get(),
                         {game::RaceCars::bossCar.get(), game::RaceCars::soldierCar.get()});
}

}  // namespace racebench
