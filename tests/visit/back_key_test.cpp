/*
 * Starts each listed scene directly, presses the back key once and checks the outcome: a scene
 * change with a given delay, a request to quit, or, with the number lock open, only the closing of
 * that lock. The fixture records load calls in a shared list, which is emptied just before the
 * press so that it holds nothing but the answer to the key.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/data/scenes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"
#include "tests/support/case_name.h"
#include "tests/visit/visit_world.h"

namespace visittest {
namespace {

// The back key in a scene started directly: the change it asks for, or a quit (""); with the parents' gate
// open it closes the gate and nothing else.
struct BackCase {
    const char* scene;
    const char* target;
    bool gate;
    // Only the garage row sets a delay; the other scene changes are expected at once.
    float delay = 0;
};

// GoogleTest finds this by its name and prints the row with it when a case fails.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.scene << (c.gate ? " with the gate" : ""); }

class BackKey : public VisitWorld, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, DoesWhatTheSceneSays) {
    const BackCase& c = GetParam();
    start(c.scene);
    testsupport::Visit& v = visit();
    ASSERT_TRUE(v.waitScene(c.scene, 5));
    v.run(1);
    if (auto* garage = engine::findFirst<game::LevelManager_SelectCar>()) {  // the entry glide first
        ASSERT_TRUE(v.waitUntil(
            "driver row", [&] { return garage->curState == game::SelectCarState::chooseDriver; }, 8));
    }
    // Counts calls of the second callback given to ShowNumLock; exactly one is expected, so
    // closing twice fails as well.
    int closed = 0;
    engine::SceneObject* gate = nullptr;
    if (c.gate) {
        ASSERT_NE(game::App::Prefab(), nullptr);
        gate = game::App::Prefab()->ShowNumLock([] {}, [&closed] { ++closed; });
        ASSERT_NE(gate, nullptr);
        v.frames(2);
    }
    calls.clear();
    v.pressBack();
    if (c.gate) {
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(engine::quitRequested());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(engine::Scenes::activeSceneName(), c.scene);
        // Rows with the gate end here, so their target is never read.
        return;
    }
    if (std::string(c.target).empty()) {
        EXPECT_TRUE(engine::quitRequested());
        EXPECT_TRUE(calls.empty());
        return;
    }
    EXPECT_FALSE(engine::quitRequested());
    EXPECT_TRUE(lastAcceptedIs(c.target, c.delay, kMenu));
}

// Some scenes appear twice, without and with the gate, because the open gate has to override what
// the key does otherwise.
constexpr BackCase kScenes[] = {
    {"logo", "", false},
    {"title", "", false},
    {"selectcarnew2", "title", false, 0.8f},
    {"selectscenenew", "selectcarnew2", false},
    {"level_bridges", "selectcarnew2", false},
    {"level_flat", "selectcarnew2", false},
    {"level_hills", "selectcarnew2", false},
    {"level_night_cave", "selectcarnew2", false},
    {"level_water", "selectcarnew2", false},
    {"rope_demo_1", "", false},
    {"cartest", "", false},
    {"terrain_gallery", "", false},
    {"render_demo", "", false},
    {"ui_demo", "", false},
    {"promo_demo", "", false},
    {"parents_demo", "", false},
    {"logo", "", true},
    {"title", "", true},
    {"selectcarnew2", "", true},
    {"selectscenenew", "", true},
    {"level_flat", "", true},
    {"level_water", "", true},
};

INSTANTIATE_TEST_SUITE_P(Scenes, BackKey, ::testing::ValuesIn(kScenes), [](const auto& info) {
    // The suffix keeps the two rows of one scene apart in the test names.
    return testsupport::caseName(info.index,
                                 std::string(info.param.scene) + (info.param.gate ? " gate" : " no popup"));
});

}  // namespace
}  // namespace visittest
