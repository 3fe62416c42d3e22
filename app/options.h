#pragma once

#include <cstdint>
#include <string>

namespace app {

// Command line of the game executable.
struct Options {
    bool headless = false;
    bool help = false;
    int frames = 0;  // 0: until the window closes (headless needs a count)
    double dt = 1.0 / 60;
    uint64_t seed = 1;
    bool seedGiven = false;          // --seed was on the command line
    int width = 1280, height = 720;  // window, or the headless screen
    bool software = false;           // software renderer (headless: real pixels offscreen)
    std::string scene;               // build-list scene to start with; empty: index 0
    std::string dataDir;             // persistent folder (stored settings, caches)
    std::string readOnlyDir;         // read-only data folder (bundles, tuning files)
    std::string resourceDir;         // resource root (templates, pictures, sounds)
};

bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The random seed a run uses: the one given, else the fixed default headless (tests rely on it) and one from
// the clock in a window, so every launch brings other rivals.
uint64_t runSeed(const Options& opt, bool headless, uint64_t clockNow);
const char* usage();

}  // namespace app
