/*
 * Checks the back key handler stored in the shipped scene files against a table of expected
 * behaviour. Each table row becomes one test case, which reads the scene's JSON into objects,
 * collects the QuitApp components in the whole tree and compares their settings. A separate test
 * reads the project's build list and demands a row for each scene in it, so a new scene cannot
 * slip past the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scenes/SceneLoadMode.h"
#include "core/ui/QuitApp.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace scenestest {
namespace {

using game::BackType;
using game::SceneLoadMode;

// What the back key does in a shipped scene with no pop-up open: none (no handler), quit, or a load.
struct BackKey {
    const char* scene;
    std::optional<BackType> type;  // empty: the scene holds no QuitApp
    // Scene that the Title type leads to; empty for the other rows and not compared there.
    std::string levelName;
};

// Found by GoogleTest through argument lookup, so a failing case prints the scene's name instead
// of raw bytes.
void PrintTo(const BackKey& c, std::ostream* os) { *os << c.scene; }

constexpr BackType kQuit = BackType::Quit;
constexpr BackType kTitle = BackType::Title;

const std::vector<BackKey> kBackKeys = {
    {"boot", std::nullopt, ""},
    {"Loading", std::nullopt, ""},
    {"logo", kQuit, ""},
    {"title", kQuit, ""},
    {"selectcarnew2", kTitle, "title"},
    {"selectscenenew", kTitle, "selectcarnew2"},
    {"level_bridges", kTitle, "selectcarnew2"},
    {"level_flat", kTitle, "selectcarnew2"},
    {"level_hills", kTitle, "selectcarnew2"},
    {"level_night_cave", kTitle, "selectcarnew2"},
    {"level_water", kTitle, "selectcarnew2"},
    {"carstrip", kQuit, ""},
    {"selectscene", kQuit, ""},
    {"monsterex1", kTitle, "selectcarnew2"},
    {"monsterex2", kTitle, "selectcarnew2"},
    {"rope_demo_1", kQuit, ""},
    {"rope_demo_2", kQuit, ""},
    {"rope_demo_3", kQuit, ""},
    {"cartest", kQuit, ""},
    {"terrain_gallery", kQuit, ""},
    {"render_demo", kQuit, ""},
    {"ui_demo", kQuit, ""},
    {"promo_demo", kQuit, ""},
    {"devtools_demo", kQuit, ""},
    {"parents_demo", kQuit, ""},
};

// Gives an empty list when the file cannot be read, which the caller has to treat as a failure.
// Entries that are not strings are left out.
std::vector<std::string> buildList() {
    std::vector<std::string> out;
    engine::files::ReadResult r =
        engine::files::readText(std::string(RACE_CONTENT_DIR) + "/project/build.json");
    if (!r) return out;
    std::string error;
    engine::json::Node doc = engine::json::Node::tryParse(r.bytes, error);
    for (size_t i = 0; i < doc["scenes"].count(); ++i)
        if (const std::string* s = doc["scenes"][i].string()) out.push_back(*s);
    return out;
}

// Visits the object itself first and then its children, depth first, so a handler at any level of
// the tree is found.
void walk(const engine::SceneObject& o, const std::function<void(const engine::SceneObject&)>& visit) {
    visit(o);
    for (const engine::Transform* child : o.transform().children()) walk(child->object(), visit);
}

class ShippedBackKeys : public ::testing::TestWithParam<BackKey> {};

TEST_P(ShippedBackKeys, HandlerIsSetAsTheSceneNeeds) {
    testsupport::GameWorld world;
    const BackKey& c = GetParam();
    const std::string file = std::string(RACE_CONTENT_DIR) + "/scenes/" + c.scene + ".scene.json";
    engine::files::ReadResult r = engine::files::readText(file);
    ASSERT_TRUE(r) << file;
    engine::ObjectsResult objects =
        engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
    std::vector<const game::QuitApp*> handlers;
    for (engine::SceneObject* root : objects.roots)
        walk(*root, [&](const engine::SceneObject& o) {
            if (const game::QuitApp* q = o.get<game::QuitApp>()) handlers.push_back(q);
        });
    if (!c.type) {
        EXPECT_TRUE(handlers.empty());
    } else {
        // Exactly one: none would leave the key dead, and a second could answer the same press.
        // The assert also protects the index below.
        ASSERT_EQ(handlers.size(), 1u);
        EXPECT_EQ(handlers[0]->_BackType, *c.type);
        // Target and load mode matter just for a handler that loads a scene; for Quit they are not
        // looked at.
        if (*c.type == BackType::Title) {
            EXPECT_EQ(handlers[0]->LevelName, c.levelName);
            EXPECT_EQ(handlers[0]->_LoadType, SceneLoadMode::LoadingCacheStreamFadeAsync);
        }
    }
    // The handler pointers collected above are invalid from here on.
    for (engine::SceneObject* root : objects.roots) engine::World::current().destroyNow(root);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedBackKeys, ::testing::ValuesIn(kBackKeys), [](const auto& info) {
    return testsupport::caseName(info.index, info.param.scene);
});

// A scene added to the build list gets its row above.
TEST(ShippedBackKeysTable, CoversTheBuildList) {
    const std::vector<std::string> list = buildList();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(list.empty());
    // The check goes one way: rows for scenes outside the build list are allowed.
    for (const std::string& name : list)
        EXPECT_TRUE(std::any_of(kBackKeys.begin(), kBackKeys.end(), [&](const BackKey& c) {
            return c.scene == name;
        })) << name;
}

}  // namespace
}  // namespace scenestest
