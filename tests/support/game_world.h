#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/prepare_game.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/headless.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The game's own content folder and the build's generated resources.
app::GameRoots contentRoots();

struct WorldOptions {
    std::string name = "world";  // prefix of the persistent folder under the temporary folder
    uint64_t engineSeed = 11;
    uint32_t randomSeed = 5;    // the generator's seed once the root object is built
    bool renderSystem = false;  // start the render system, so visibility passes run headless too
};

// A headless engine over a fresh persistent folder, prepared as the game prepares itself (every type, the
// content roots, the project settings), with the root object built, logs captured and echo off, and the
// null audio backend cleared. Ending it puts the roots back and removes the folder.
class GameWorld {
   public:
    explicit GameWorld(const WorldOptions& options = {});
    // Ends the engine before the folder goes.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::Headless& headless() { return *headless_; }
    const std::string& dir() const { return dir_.path(); }
    bool hasApp() const { return hasApp_; }

    // Captured lines containing needle.
    int logCount(std::string_view needle) const;
    static std::vector<engine::AudioEvent> audioEvents();
    static void clearAudio();

   private:
    TempDir dir_;
    std::unique_ptr<engine::Headless> headless_;
    bool hasApp_ = false;
};

}  // namespace testsupport
