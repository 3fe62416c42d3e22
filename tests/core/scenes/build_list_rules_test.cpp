/*
 * Checks the validator's build-list and scene rules by writing a small content folder for each
 * case, running the validator on it and searching the formatted problems for the expected text.
 * Each folder starts from a sound set of scenes, which the case then overwrites or extends so that
 * a chosen rule breaks. A last test leaves the validator out and checks the shipped build list for
 * the scene names the code loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "menus/MenuRegistry.h"
#include "platform/anim/anim_types.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/validator.h"
#include "tests/core/core_fixture.h"

namespace scenestest {
namespace {

// Enough for scenes outside the game-scene rules, such as "boot" and "Loading", which may not hold
// a QuitApp.
constexpr const char* kEmpty = R"({"format": 1, "objects": []})";
// Meets the game-scene rules at once: one camera tagged "MainCamera", one QuitApp, and one "UI
// Root" with a Root whose child has both a Camera and an EventCamera. The cases that expect no
// problem depend on it, so a new rule for game scenes has to be met here too.
constexpr const char* kGame = R"({"format": 1, "objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": 2, "name": "QuitApp", "components": [{"type": "QuitApp", "fields": {"_BackType": "Quit", "LevelName": ""}}]},
  {"id": 3, "name": "UI Root", "components": [{"type": "Root"}], "children": [
    {"id": 4, "name": "Camera", "components": [{"type": "Camera"}, {"type": "EventCamera"}]}]}
]})";

// A sound game scene with extra objects at the end of its list.
std::string gameWith(const std::string& extra) {
    // The last ']' closes the "objects" array, since only a brace follows it; the brackets of
    // components and children come earlier. The extra text therefore lands after object 3 as a new
    // top-level object. It must be a complete object without a leading comma, and its id should
    // differ from 1 to 4, which is why the callers use 9.
    std::string s = kGame;
    return s.insert(s.rfind(']'), ",\n" + extra);
}

struct Scene {
    // The file stem: "boot" is written as scenes/boot.scene.json.
    std::string name;
    std::string json;
};

// One small content folder breaking one rule, and the line the validator should give.
struct RuleCase {
    // Also becomes the test's name through the lambda at the end of the suite, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    // Scene names for project/build.json, in list order, since several rules are about position.
    std::vector<std::string> build;
    // Scene names for project/dev_scenes.json, which must come last in the build list.
    std::vector<std::string> dev;
    // Written after the sound scenes, so an entry with a known name replaces that scene and a new
    // name adds a file. {"boot", kGame} puts a QuitApp into "boot", while {"extra", kGame} leaves
    // a scene file that no list names.
    std::vector<Scene> extraScenes;
    // Each name gets a level file and a game scene, but is not added to the build list; the case
    // has to put it there itself.
    std::vector<std::string> levels;
    std::string expected;  // empty: no problem from these rules
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The names match kSound, so every listed scene has a file and every file is listed. Only
// "selectscenenew" holds game content.
std::vector<Scene> sound() {
    return {{"boot", kEmpty}, {"Loading", kEmpty}, {"selectscenenew", kGame}, {"demo", kEmpty}};
}

class BuildListRules : public coretest::CoreTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BuildListRules, ReportsTheBrokenRule) {
    start();
    // Types are registered before the validator runs, because the cases use menu components and
    // their fields, such as TitleManager with playerCarName.
    engine::anim::registerTypes();  // the curves of the menus' fields
    game::registerMenuTypes();      // the title's and the garage's components
    const RuleCase& c = GetParam();
    // The process id keeps test processes that run side by side out of each other's folder. Cases
    // within one process share the path and rely on running one after another.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("build_rules_" + std::to_string(::getpid()))).string();
    // A failed ASSERT below returns before the folder is removed, so leftovers may exist and would
    // add files to this case.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/project");
    std::filesystem::create_directories(root + "/scenes");
    std::filesystem::create_directories(root + "/levels");
    // {"boot", "demo"} becomes {"scenes": ["boot", "demo"]}, and no names give an empty array.
    // Names are not escaped, so they must not contain quotes or backslashes.
    auto list = [](const std::vector<std::string>& names) {
        std::string out = R"({"scenes": [)";
        for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
        return out + "]}";
    };
    ASSERT_TRUE(engine::files::writeReplace(root + "/project/build.json", list(c.build)));
    ASSERT_TRUE(engine::files::writeReplace(root + "/project/dev_scenes.json", list(c.dev)));
    std::vector<Scene> scenes = sound();
    // The order matters: for two scenes of the same name the later write wins, which lets a case
    // replace a sound scene.
    scenes.insert(scenes.end(), c.extraScenes.begin(), c.extraScenes.end());
    for (const Scene& s : scenes)
        ASSERT_TRUE(engine::files::writeReplace(root + "/scenes/" + s.name + ".scene.json", s.json));
    for (const std::string& l : c.levels) {
        ASSERT_TRUE(engine::files::writeReplace(root + "/levels/" + l + ".level.json", "{}"));
        ASSERT_TRUE(engine::files::writeReplace(root + "/scenes/" + l + ".scene.json", kGame));
    }
    engine::validator::Options o;
    o.contentRoot = root;
    std::vector<std::string> lines;
    for (const engine::validator::Problem& p : engine::validator::run(o))
        lines.push_back(engine::validator::format(p));
    // Removed before the expectations, so a case that fails them still leaves no folder behind.
    std::filesystem::remove_all(root);

    // Gathers every line so that a failure shows all that the validator reported, not just that
    // the text was absent.
    std::string all;
    bool found = false;
    for (const std::string& l : lines) {
        all += l + "\n";
        if (!c.expected.empty() && l.find(c.expected) != std::string::npos) found = true;
    }
    // A case without expected text tolerates no problem at all. The others need one line
    // containing the text and accept further lines: the scene of NoMainCamera also lacks a "UI
    // Root", so it breaks more than the rule it names.
    if (c.expected.empty())
        EXPECT_TRUE(lines.empty()) << all;
    else
        EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << all;
}

// The smallest order that passes: "boot" at index 0, "Loading" listed, the map scene next, and the
// dev scene last.
const std::vector<std::string> kSound = {"boot", "Loading", "selectscenenew", "demo"};

// The first two cases are the sound ones; in the second, the levels stand between "selectscenenew"
// and "demo" in file-name order. Each later case changes the list, a scene or both. For instance,
// LevelsOutOfOrder swaps level_b and level_a in the list while both files exist, so only the order
// is wrong. A replaced scene drops or doubles one part, and gameWith keeps the rest of the game
// scene intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildListRules,
    ::testing::Values(
        RuleCase{"SoundList", kSound, {"demo"}, {}, {}, ""},
        RuleCase{"LevelsInFileNameOrderAfterTheMap",
                 {"boot", "Loading", "selectscenenew", "level_a", "level_b", "monsterex1", "demo"},
                 {"demo"},
                 {},
                 {"level_a", "level_b", "monsterex1"},
                 ""},
        RuleCase{"SceneFileNotListed",
                 kSound,
                 {"demo"},
                 {{"extra", kGame}},
                 {},
                 "'extra' has a file but is not listed"},
        RuleCase{"BootNotFirst",
                 {"Loading", "boot", "selectscenenew", "demo"},
                 {"demo"},
                 {},
                 {},
                 "index 0 must be \"boot\""},
        RuleCase{"LoadingMissing",
                 {"boot", "selectscenenew", "demo"},
                 {"demo"},
                 {{"Loading", kEmpty}},
                 {},
                 "\"Loading\" is not listed"},
        RuleCase{"DevScenesNotLast",
                 {"boot", "Loading", "demo", "selectscenenew"},
                 {"demo"},
                 {},
                 {},
                 "must come last"},
        RuleCase{"LevelsOutOfOrder",
                 {"boot", "Loading", "selectscenenew", "level_b", "level_a", "demo"},
                 {"demo"},
                 {},
                 {"level_a", "level_b"},
                 "in file-name order"},
        RuleCase{"QuitAppInBoot", kSound, {"demo"}, {{"boot", kGame}}, {}, "\"boot\" may not hold a QuitApp"},
        RuleCase{"GameSceneWithoutQuitApp",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})"}},
                 {},
                 "needs exactly one QuitApp, has 0"},
        RuleCase{"TwoQuitApps",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q1", "components": [{"type": "QuitApp"}]},
                     {"id": 3, "name": "Q2", "components": [{"type": "QuitApp"}]}]})"}},
                 {},
                 "needs exactly one QuitApp, has 2"},
        RuleCase{"NoMainCamera",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q", "components": [{"type": "QuitApp"}]}]})"}},
                 {},
                 "needs a camera tagged \"MainCamera\""},
        RuleCase{"HideAppInAGameScene",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q", "components": [{"type": "QuitApp"}]},
                     {"id": 3, "name": "Hider", "components": [{"type": "HideApp"}]}]})"}},
                 {},
                 "HideApp may not stand in a game scene"},
        RuleCase{"QuitAppInLoading",
                 kSound,
                 {"demo"},
                 {{"Loading", kGame}},
                 {},
                 "\"Loading\" may not hold a QuitApp"},
        RuleCase{"NoUiRoot",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q", "components": [{"type": "QuitApp"}]}]})"}},
                 {},
                 "needs exactly one \"UI Root\" with a Root, has 0"},
        RuleCase{"TwoUiRoots",
                 kSound,
                 {"demo"},
                 {{"selectscenenew",
                   gameWith(R"({"id": 9, "name": "UI Root", "components": [{"type": "Root"}]})")}},
                 {},
                 "needs exactly one \"UI Root\" with a Root, has 2"},
        RuleCase{"UiRootWithoutItsCamera",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q", "components": [{"type": "QuitApp"}]},
                     {"id": 3, "name": "UI Root", "components": [{"type": "Root"}], "children": [
                       {"id": 4, "name": "Camera", "components": [{"type": "Camera"}]}]}]})"}},
                 {},
                 "needs a child with a Camera and an EventCamera"},
        RuleCase{"StandInButtonLeft",
                 kSound,
                 {"demo"},
                 {{"selectscenenew",
                   gameWith(R"({"id": 9, "name": "Go", "components": [{"type": "RaceSceneButton"}]})")}},
                 {},
                 "the stand-in RaceSceneButton may not stay in a scene"},
        RuleCase{
            "StandInButtonInADemoScene",
            kSound,
            {"demo"},
            {{"demo",
              R"({"format": 1, "objects": [{"id": 1, "name": "Go", "components": [{"type": "RaceSceneButton"}]}]})"}},
            {},
            "the stand-in RaceSceneButton may not stay in a scene"},
        RuleCase{"TitleCarIsNoCarId",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", gameWith(R"({"id": 9, "name": "Title", "components": [
                     {"type": "TitleManager", "fields": {"playerCarName": "car"}}]})")}},
                 {},
                 "TitleManager playerCarName \"car\" is not a car id"},
        RuleCase{"SceneFieldNamesAnUnlistedScene",
                 kSound,
                 {"demo"},
                 {{"selectscenenew", R"({"format": 1, "objects": [
                     {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                     {"id": 2, "name": "Q", "components": [{"type": "QuitApp", "fields": {"LevelName": "nowhere"}}]}]})"}},
                 {},
                 "scene 'nowhere' is not in the build list"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene names the code itself loads, against the shipped list.
TEST(ShippedBuildList, HoldsEveryNameTheCodeLoads) {
    engine::files::ReadResult r =
        engine::files::readText(std::string(RACE_CONTENT_DIR) + "/project/build.json");
    ASSERT_TRUE(r);
    std::string error;
    // A parse failure shows up in the next assertion, which prints the error text when "scenes" is
    // not an array.
    engine::json::Node doc = engine::json::Node::tryParse(r.bytes, error);
    ASSERT_TRUE(doc["scenes"].isArray()) << error;
    std::vector<std::string> listed;
    // Entries that are not strings are skipped here and so can only show up as a missing name
    // below.
    for (size_t i = 0; i < doc["scenes"].count(); ++i)
        if (const std::string* s = doc["scenes"][i].string()) listed.push_back(*s);
    // Only presence is checked, not order, and the list may hold more names. EXPECT lets one run
    // report every missing name. A scene name newly loaded from code belongs here as well.
    for (const char* name :
         {"boot", "Loading", "logo", "title", "selectcarnew2", "selectscenenew", "selectscene"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
}

}  // namespace
}  // namespace scenestest
