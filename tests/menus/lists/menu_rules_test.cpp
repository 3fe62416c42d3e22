/*
 * Writes a small content folder holding one faulty scene, runs the content validator over it and
 * checks that the report names the object and the reason for the broken menu rules.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/validator.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

// One scene breaking each menu rule once.
constexpr const char* kBadScene = R"({"format": 1, "objects": [
  {"id": 1, "name": "7", "components": [{"type": "SelectScene"}]},
  {"id": 2, "name": "Sky", "components": [{"type": "SelectCloud", "fields": {
      "Clouds": [{"object": 2}, {"object": 3}], "LeftBorder": [-3], "RightBorder": [3, 3]}}]},
  {"id": 3, "name": "Strip", "components": [{"type": "DragCars", "fields": {
      "Cars": [{"object": 1}, {"object": 2}, {"object": 3}]}}]},
  {"id": 4, "name": "Card", "components": [{"type": "MyUIDragScrollView", "fields": {"dragRate": 0}}]},
  {"id": 5, "name": "Title", "components": [{"type": "TitleManager", "fields": {"playerCarName": ""}}]}
]})";

class MenuRules : public MenuWorld {};

TEST_F(MenuRules, EachBrokenMenuSettingIsReportedWithItsObject) {
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("menu_rules_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/project");
    std::filesystem::create_directories(root + "/scenes");
    // "menus" is the one scene in the build list, so the "monsterex7" that the object named 7
    // leads to cannot be in it.
    ASSERT_TRUE(engine::files::writeReplace(root + "/project/build.json", R"({"scenes": ["menus"]})"));
    ASSERT_TRUE(engine::files::writeReplace(root + "/scenes/menus.scene.json", kBadScene));
    engine::validator::Options o;
    o.contentRoot = root;
    o.resourceRoots = {std::string(RACE_CONTENT_DIR) + "/resources", RACE_GENERATED_DIR};
    std::vector<std::string> lines;
    for (const engine::validator::Problem& p : engine::validator::run(o))
        lines.push_back(engine::validator::format(p));
    // The problems are plain strings by now, so the folder can go before the checks and is gone
    // even if one of them fails.
    std::filesystem::remove_all(root);
    // Pointer and reason must stand in the same line. The colons around the pointer keep a short
    // name such as 7 from matching inside "monsterex7".
    auto has = [&](const std::string& pointer, const std::string& reason) {
        for (const std::string& l : lines)
            if (l.find(": " + pointer + ": ") != std::string::npos && l.find(reason) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("7", "SelectScene loads \"monsterex7\", which is not in the build list"));
    // Two clouds stand against one left and two right borders, so it is the left list that is
    // short.
    EXPECT_TRUE(has("Sky", "SelectCloud needs one LeftBorder and one RightBorder per cloud"));
    EXPECT_TRUE(has("Strip", "DragCars needs at least four cars"));
    EXPECT_TRUE(has("Card", "MyUIDragScrollView dragRate must be above 0"));
    EXPECT_TRUE(has("Title", "TitleManager playerCarName \"\" is not a car id"));
}

}  // namespace
}  // namespace menutest
