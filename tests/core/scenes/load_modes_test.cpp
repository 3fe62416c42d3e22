/*
 * Runs LoadScene in every mode from 0 to 10, for both the Resource and the Bundle build, and
 * compares the steps it takes with a table of expected traces. Each row boots the fixture for its
 * build, starts observing, loads "B" and lets time run until the routine is over. The end state is
 * then checked as well: the active scene, the loading flag, the held load and the bundles.
 */
#include <string>

#include "core/scenes/MgrLevel.h"
#include "scenes_fixture.h"

namespace scenestest {
namespace {

using game::AssetType;
using game::SceneLoadMode;

struct ModeRow {
    // Cast to SceneLoadMode, so renumbering that enum would silently pair rows with other
    // routines.
    int mode;
    AssetType build;
    // Passed on as the last two arguments of LoadScene. With both off, mode 4 loses only its final
    // fadeIn, mode 5 loses its first fadeOut and last fadeIn, and mode 10 loses all fades but
    // keeps its 0.3 waits. Modes 7, 8 and 9 run the same steps either way.
    bool fadeFirst, fadeLast;
    // The steps in order, separated by spaces and compared as a whole, so a step that is added,
    // lost or moved fails the row.
    const char* trace;
};

// In the traces, wait(0.5) is the delay and wait(0.25) the extraWait; wait(1.25) is one second
// more than the extraWait.
constexpr AssetType R = AssetType::Resource;
// The build type, not the scene "B" named in the traces. Bundle rows that fetch begin with
// request, ahead of the delay, and unload the bundle once "B" is loaded. Modes 0, 1 and 5 never
// fetch and have the same trace in both builds. In modes 8, 9 and 10 the Bundle build holds the
// loaded scene back until activate, after the screen has had its 0.3 wait.
constexpr AssetType B = AssetType::Bundle;

// delay 0.5, extraWait 0.25, target "B".
const ModeRow kRows[] = {
    {0, R, true, true, "wait(0.5) cleanup loadNow(B)"},
    {1, R, true, true, "wait(0.5) fadeOut wait(0.3) cleanup load(B) fadeIn"},
    {2, R, true, true, "wait(0.5) cleanup loadNow(B)"},
    {3, R, true, true, "wait(0.5) cleanup wait(0.25) load(B) completed(B)"},
    {4, R, true, true, "wait(0.5) fadeOut wait(0.3) cleanup load(B) fadeIn"},
    {5, R, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {6, R, true, true, "wait(0.5) cleanup load(Loading) wait(0.3) wait(0.25) load(B) completed(B)"},
    {7, R, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {8, R, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {9, R, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "release"},
    {10, R, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {4, R, false, false, "wait(0.5) fadeOut wait(0.3) cleanup load(B)"},
    {5, R, false, false,
     "wait(0.5) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) release"},
    {7, R, false, false,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {8, R, false, false,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {9, R, false, false,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "release"},
    {10, R, false, false, "wait(0.5) cleanup load(Loading) wait(1.25) wait(0.3) log(B) load(B) release"},

    {0, B, true, true, "wait(0.5) cleanup loadNow(B)"},
    {1, B, true, true, "wait(0.5) fadeOut wait(0.3) cleanup load(B) fadeIn"},
    {2, B, true, true, "request wait(0.5) cleanup fetch load(B) unload"},
    {3, B, true, true, "request wait(0.5) cleanup fetch wait(0.25) load(B) unload completed(B)"},
    {4, B, true, true, "request wait(0.5) fadeOut wait(0.3) cleanup fetch load(B) fadeIn unload"},
    {5, B, true, true,
     "wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) "
     "fadeIn "
     "release"},
    {6, B, true, true,
     "request wait(0.5) cleanup load(Loading) wait(0.3) fetch wait(0.25) load(B) unload completed(B)"},
    {7, B, true, true,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch wait(0.25) fadeOut load(B) "
     "fadeIn "
     "unload"},
    {8, B, true, true,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
     "wait(0.3) "
     "activate wait(0.3) fadeIn unload"},
    {9, B, true, true,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
     "wait(0.3) "
     "activate wait(0.3) unload"},
    {10, B, true, true,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
     "wait(0.3) "
     "activate wait(0.3) fadeIn unload"},
    {4, B, false, false, "request wait(0.5) fadeOut wait(0.3) cleanup fetch load(B) unload"},
    {5, B, false, false,
     "wait(0.5) cleanup load(Loading) fadeIn wait(1.25) fadeOut wait(0.3) log(B) load(B) release"},
    {7, B, false, false,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch wait(0.25) fadeOut load(B) "
     "fadeIn "
     "unload"},
    {8, B, false, false,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
     "wait(0.3) "
     "activate wait(0.3) fadeIn unload"},
    {9, B, false, false,
     "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
     "wait(0.3) "
     "activate wait(0.3) unload"},
    {10, B, false, false,
     "request wait(0.5) cleanup load(Loading) fetch held(B) wait(0.25) wait(0.3) activate "
     "wait(0.3) unload"},
};

class LoadModes : public ScenesTest {};

TEST_F(LoadModes, EachModeRunsItsRoutineInBothBuilds) {
    for (const ModeRow& row : kRows) {
        const bool bundleBuild = row.build == B;
        // Names the row in any failure, for example "Bundle mode 4 without fades", as all rows
        // share one test.
        SCOPED_TRACE(std::string(bundleBuild ? "Bundle" : "Resource") + " mode " + std::to_string(row.mode) +
                     (row.fadeFirst ? "" : " without fades"));
        boot(row.build);
        // Must come before LoadScene, because request is logged ahead of the first wait.
        observe();
        ASSERT_TRUE(level->LoadScene("B", 0.5f, static_cast<SceneLoadMode>(row.mode), 0.25f, row.fadeFirst,
                                     row.fadeLast));
        // The longest row waits 0.5 + 0.3 + 1.25 + 0.3 = 2.35 seconds, which leaves time for the
        // loads themselves.
        run(4);
        EXPECT_EQ(trace(), row.trace);
        EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
        EXPECT_FALSE(level->isLoading);
        // Matters for the rows with held(B): a load that was never activated would still be here.
        EXPECT_EQ(level->heldSceneLoad, nullptr);
        // The routines that fetch take B from its bundle; the others load the built-in B.
        const bool fetched = std::string(row.trace).find("fetch") != std::string::npos;
        // The "Bundled" object exists only in the bundle's copy of "B", so it tells which copy was
        // loaded. Bundle modes 0, 1 and 5 must not show it.
        EXPECT_EQ(live("Bundled") != nullptr, fetched);
        EXPECT_TRUE(engine::loadedBundles().empty());
        EXPECT_EQ(logged(engine::log::Kind::Error, ""), 0);
    }
}

TEST_F(LoadModes, ShortFormSetsBothFadeFlags) {
    boot(B);
    observe();
    // In this overload extraWait comes before the mode, and no fade flags are passed. The expected
    // trace equals the Bundle rows of modes 8 and 10 with both flags on.
    ASSERT_TRUE(level->LoadScene("B", 0.5f, 0.25f, SceneLoadMode::LoadingCustomCacheStreamFadeAsync));
    run(4);
    EXPECT_EQ(
        trace(),
        "request wait(0.5) fadeOut wait(0.3) cleanup load(Loading) fadeIn fetch held(B) wait(0.25) fadeOut "
        "wait(0.3) activate wait(0.3) fadeIn unload");
}

}  // namespace
}  // namespace scenestest
