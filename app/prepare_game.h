#pragma once

#include <string>

namespace app {

// Where the game reads its content; an empty folder keeps the current (or default) one.
struct GameRoots {
    std::string content;    // holds project/ and scenes/
    std::string resources;  // authored resources (content/resources)
    std::string generated;  // the build's generated resources
};

// What every host of the game sets up on a new engine before its first scene (the game, the tests and the
// benchmarks alike): the content and resource roots, every engine and game type, the project settings
// (sorting layers, physics, input map) and the main-camera hit test.
void prepareGame(const GameRoots& roots = {});
// Puts the content and resource roots back to their defaults.
void resetGameRoots();

}  // namespace app
