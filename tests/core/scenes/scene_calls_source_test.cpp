/*
 * Scans the game's source text for direct calls to the engine's scene loads and fails with one
 * message for each hit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scenestest {
namespace {

// Every game scene change goes through MgrLevel::LoadScene: only the core's scene loader and the start-up's
// --scene call the engine's loads.
TEST(SceneCalls, OnlyTheSceneLoaderAndStartUpCallTheEngineLoads) {
    namespace fs = std::filesystem;
    const fs::path root = RACE_SOURCE_DIR;
    // The opening bracket keeps Scenes::loaded() from matching. The search is on plain text, so a
    // mention in a comment counts as a call too.
    const std::vector<std::string> needles = {"Scenes::load(", "Scenes::loadAsync("};
    std::vector<std::string> offenders;
    int scanned = 0;
    for (const char* dir : {"core", "vehicles", "terrain", "race", "menus", "promo", "devtools", "app"}) {
        // A folder that does not exist is skipped, so the count below has to prove that something
        // was read.
        if (!fs::exists(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(e.path(), root).generic_string();
            if (rel.starts_with("core/scenes/") || rel == "app/startup.cpp") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            ++scanned;
            for (const std::string& n : needles)
                if (text.str().find(n) != std::string::npos) offenders.push_back(rel + " calls " + n);
        }
    }
    // Guards against a wrong root folder, where an empty scan would pass.
    EXPECT_GT(scanned, 100);
    for (const std::string& o : offenders) ADD_FAILURE() << o;
}

}  // namespace
}  // namespace scenestest
