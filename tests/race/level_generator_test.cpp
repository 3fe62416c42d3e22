/*
 * Feeds small level descriptions to the level generator and checks its errors, its scene text and
 * the scenes kept in the content folder. Desc assembles a valid description whose pieces a test
 * can replace one at a time, so that each refusal can be tied to one rule. The last test instead
 * reads the real descriptions and compares the generated text with the stored scenes.
 */
#include "content/tools/levelgen/level_generator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/json_node.h"

namespace racetest {
namespace {

// Each field holds raw JSON text. The defaults pass every rule tested here, some narrowly: endX 60
// is exactly finishX 20 + 40, and the camera point at 5 lies before 20 - 5 = 15.
struct Desc {
    std::string finishX = "20", endX = "60", start = "[0, 2]", cameras = "[[5, 1.3]]";
    std::string terrain = R"([{"name": "G", "material": "grass", "points": [[-30, 0], [70, 0]]}])";
    std::string props = "[]";
    std::string text() const {
        // The pieces are joined without quoting or checking, so a replacement must itself be valid
        // JSON.
        return R"({"scene": "tiny", "leftBorderX": -20, "start": )" + start + R"(, "finishX": )" + finishX +
               R"(, "endX": )" + endX + R"(, "terrain": )" + terrain + R"(, "cameraPoints": )" + cameras +
               R"(, "props": )" + props + "}";
    }
};

TEST(LevelGenerator, EachRuleRefusesWithTheFileAndTheRule) {
    // The process id keeps test processes running at the same time out of each other's folder.
    std::string fixtures =
        (std::filesystem::temp_directory_path() / ("levelgen_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(fixtures + "/Prefabs");
    // The stream is a temporary that closes at the end of the statement, so the template is fully
    // written before the generator reads it.
    std::ofstream(fixtures + "/Prefabs/StarPickup.template.json")
        << R"({"format": 1, "objects": [{"name": "StarPickup", "components": [{"type": "startPs"}]}]})";

    struct Row {
        Desc desc;
        const char* rule;
    };
    Desc finish, end, camera, points, start, renderer, ground;
    // 10 is not more than 10 past the start at 0. The default camera point at 5 then also fails to
    // lie before 10 - 5, so the finish rule has to be the one reported.
    finish.finishX = "10";
    // One short of the least allowed value, 20 + 40 = 60.
    end.endX = "59";
    // Point 1 sits exactly on the limit 20 - 5 = 15, which is refused; points are counted from 0.
    camera.cameras = "[[5, 1.3], [15, 1.3]]";
    points.terrain = R"([{"name": "G", "material": "grass", "points": [[-30, 0]]}])";
    start.start = "[0, -1]";
    renderer.props = R"([{"kind": "StarPickup", "pos": [5, 2]}])";
    // Without terrain there is no ground under the start, and the message is the same as for a
    // start below the ground.
    ground.terrain = "[]";
    for (const Row& row :
         {Row{finish, "finishX must lie more than 10 past the start x"},
          Row{end, "endX must be at least finishX + 40"},
          Row{camera, "camera point 1 must lie before finishX - 5"},
          Row{points, "terrain 'G' has fewer than 2 points"}, Row{start, "the start is not above the ground"},
          Row{renderer, "template 'Prefabs/StarPickup' has a startPs without a renderer of its own"},
          Row{ground, "the start is not above the ground"}}) {
        // The fixture folder first, so its StarPickup stands in for the shipped one.
        levelgen::Result r =
            levelgen::generate(row.desc.text(), "tiny.level.json", {fixtures, RACE_CONTENT_DIR "/resources"});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, std::string("tiny.level.json: ") + row.rule);
        // A refusal must not hand out a partly built scene.
        EXPECT_TRUE(r.text.empty());
    }
    // A template under none of the folders given.
    levelgen::Result missing = levelgen::generate(Desc{}.text(), "tiny.level.json", {fixtures});
    // Only the fixture folder is searched here. The template's name is left open, so the check
    // does not depend on which one is looked up first.
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.starts_with("tiny.level.json: template '")) << missing.error;
    EXPECT_TRUE(missing.error.ends_with("' is not under any resource folder")) << missing.error;
    std::filesystem::remove_all(fixtures);
}

TEST(LevelGenerator, AValidDescriptionMakesEveryRaceObject) {
    levelgen::Result r = levelgen::generate(Desc{}.text(), "tiny.level.json");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.scene, "tiny");
    std::string error;
    engine::json::Node scene = engine::json::Node::tryParse(r.text, error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> roots;
    for (const engine::json::Node& o : scene["objects"].asArray()) roots.push_back(o["name"].value());
    // The order of the roots is compared too. G is the name of the terrain piece in the default
    // description.
    EXPECT_EQ(roots, (std::vector<std::string>{"Main Camera", "LeftBorder", "StartPoint", "GameController",
                                               "G", "LevelGround", "EndLine", "UI Root", "SpwanCamera"}));
    // The same description under another file name must give identical text, so neither the name
    // nor anything that varies between runs may reach the output.
    EXPECT_EQ(levelgen::generate(Desc{}.text(), "again.level.json").text, r.text);
}

TEST(LevelGenerator, TheCommittedLevelScenesAreTheGeneratorsOutput) {
    const std::string dir = RACE_CONTENT_DIR;
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/levels")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".level.json";
        // The strict size test skips a file named just .level.json, which would give an empty
        // level name.
        if (file.size() > suffix.size() && file.ends_with(suffix))
            levels.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(levels.begin(), levels.end());
    // Without this, an empty folder would let the loop below pass having compared nothing.
    ASSERT_GE(levels.size(), 2u);
    for (const std::string& level : levels) {
        auto description = engine::files::readText(dir + "/levels/" + level + ".level.json");
        auto committed = engine::files::readText(dir + "/scenes/" + level + ".scene.json");
        ASSERT_TRUE(description && committed) << level;
        levelgen::Result r =
            levelgen::generate(description.bytes, level, {dir + "/resources", RACE_GENERATED_DIR});
        ASSERT_TRUE(r.ok) << r.error;
        // The comparison is of the whole text, so a change to the generator or to a description
        // needs the stored scene written again.
        EXPECT_EQ(r.text, committed.bytes) << level << ": run levelgen again (see content/levels/README.md)";
    }
}

}  // namespace
}  // namespace racetest
