/*
 * Builds and ends the headless engine that tests run the game in. The constructor's order matters:
 * the engine comes first, then the game's preparation and its root object, and only then the
 * random seed and the clearing of audio events and logs, so a test starts without traces of the
 * set-up.
 */
#include "tests/support/game_world.h"

#include "core/app/App.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/render_system.h"

namespace testsupport {

app::GameRoots contentRoots() {
    return {TEST_SUPPORT_CONTENT_DIR, std::string(TEST_SUPPORT_CONTENT_DIR) + "/resources",
            TEST_SUPPORT_GENERATED_DIR};
}

GameWorld::GameWorld(const WorldOptions& options) : dir_(options.name) {
    engine::log::setEnabled(true);
    engine::EngineOptions eo;
    eo.device.persistentDir = dir_.path();
    eo.seed = options.engineSeed;
    headless_ = std::make_unique<engine::Headless>(eo);
    engine::log::setEcho(false);
    app::prepareGame(contentRoots());
    if (options.renderSystem) engine::RenderSystem::current();
    game::App::FirstRun = false;
    hasApp_ = game::App::Instance() != nullptr;
    engine::Random::seed(options.randomSeed);
    clearAudio();
    headless_->clearLogs();
}

GameWorld::~GameWorld() {
    // Members are destroyed only after this body, so the engine is reset by hand to end while the
    // content roots are still set.
    headless_.reset();
    app::resetGameRoots();
    engine::log::setEnabled(true);
}

int GameWorld::logCount(std::string_view needle) const {
    int n = 0;
    for (const auto& e : headless_->logs())
        if (e.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::vector<engine::AudioEvent> GameWorld::audioEvents() {
    engine::NullAudioBackend* b = engine::audio::nullBackend();
    return b ? b->events() : std::vector<engine::AudioEvent>{};
}

void GameWorld::clearAudio() {
    if (engine::NullAudioBackend* b = engine::audio::nullBackend()) b->clear();
}

}  // namespace testsupport
