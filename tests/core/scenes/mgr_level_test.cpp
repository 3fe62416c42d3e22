/*
 * Plays scene changes through the level loader on a simulated 60 frame per second clock and checks
 * when each step happens, what is refused and what is left behind. A test boots into scene A,
 * calls LoadScene and then lets game time run. Two records are compared afterwards: the steps with
 * their times kept by the fixture's observe(), and the finished engine loads kept by watchLoads().
 * Both have to be hooked up after boot(), which sets the level pointer, and before LoadScene, or
 * the first steps are missed. A missing entry reads as time -1 in either record.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/FadeScene.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/data/resources.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/ui/atlas.h"
#include "platform/ui/sprite.h"
#include "scenes_fixture.h"

namespace scenestest {
namespace {

using game::AssetType;
using game::SceneLoadMode;

// Steps can only happen on frame boundaries, so the time tolerances below are given as multiples
// of this.
constexpr double kFrame = 1.0 / 60;

class Loader : public ScenesTest {
   protected:
    // Game time of each completed load of the named scene.
    void watchLoads() {
        // Hooked up after boot(), so the load of A done there is not in the list.
        engine::Scenes::loaded().add([this](const engine::Scene& s, engine::LoadMode) {
            loads.push_back({s.name(), engine::Time::now()});
        });
    }
    double loadedAt(const std::string& name) const {
        // The first match wins: a scene loaded twice reports its earlier time, so a test that
        // waits for a repeated load has to clear the list first.
        for (auto& [n, t] : loads)
            if (n == name) return t;
        return -1;
    }
    std::vector<std::pair<std::string, double>> loads;
};

// With a delay of 0.5 s the white fade starts at 0.5 s, and the clean-up and the load of "Loading"
// follow 0.3 s later, at 0.8 s.
TEST_F(Loader, ModeEightResourceFollowsTheWorkedTiming) {
    boot();
    observe();
    watchLoads();
    const double t0 = engine::Time::now();
    ASSERT_TRUE(level->LoadScene("B", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    run(3);
    ASSERT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_NEAR(timeOf("fadeOut") - t0, 0.5, 2 * kFrame);
    // 0.5 s delay plus 0.3 s fade. Two waits in a row can each end late by part of a frame, hence
    // the wider tolerance.
    EXPECT_NEAR(timeOf("cleanup") - t0, 0.8, 3 * kFrame);
    // Exact equality: both steps belong to one frame and so carry the same game time.
    EXPECT_EQ(timeOf("load(Loading)"), timeOf("cleanup"));
    // "Loading" fades in once shown; 1.0 s later white again; 0.3 s later the target's name and load.
    const double shown = loadedAt("Loading");
    // Without this check a load that never happened would give -1 on both sides of the next
    // comparison and pass.
    ASSERT_GT(shown, 0);
    EXPECT_NEAR(timeOf("fadeIn"), shown, 2 * kFrame);
    // The run has two fade-outs and two fade-ins, while timeOf() finds the first of each. This
    // scan overwrites as it goes and so keeps the last.
    double secondFadeOut = -1, lastFadeIn = -1;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "fadeOut") secondFadeOut = times[i];
        if (steps[i] == "fadeIn") lastFadeIn = times[i];
    }
    EXPECT_NEAR(secondFadeOut - timeOf("fadeIn"), 1.0, 2 * kFrame);
    EXPECT_NEAR(timeOf("log(B)") - secondFadeOut, 0.3, 2 * kFrame);
    EXPECT_EQ(timeOf("load(B)"), timeOf("log(B)"));
    EXPECT_EQ(loggedExactly("B"), 1);
    EXPECT_NEAR(lastFadeIn, loadedAt("B"), 2 * kFrame);
    // The old scene's leftovers are released in the very frame that starts the closing fade-in.
    EXPECT_EQ(timeOf("release"), lastFadeIn);
    run(0.5);
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
}

// In a bundle build the target is loaded but kept inactive until the screen is white again, so the
// player sees neither a half-built scene nor a hard cut.
TEST_F(Loader, ModeEightBundleActivatesBehindWhite) {
    boot(AssetType::Bundle);
    observe();
    ASSERT_TRUE(level->LoadScene("B", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    // Held: built behind "Loading" but not active.
    ASSERT_TRUE(h().runUntil([&] { return timeOf("held(B)") >= 0; }, 3, kFrame));
    // A little more time shows that the hold lasts and is not just a passing state.
    run(0.1);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "Loading");
    ASSERT_NE(level->heldSceneLoad, nullptr);
    EXPECT_FALSE(level->heldSceneLoad->allowActivation);
    run(2);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
    double lastFadeOut = -1, lastFadeIn = -1;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "fadeOut") lastFadeOut = times[i];
        if (steps[i] == "fadeIn") lastFadeIn = times[i];
    }
    // At least, not about, 0.3 s: activation may come later than the end of the fade but never
    // while the old picture still shows through. The small term absorbs rounding.
    EXPECT_GE(timeOf("activate") - lastFadeOut, 0.3 - 1e-6);
    // The white stays for another 0.3 s after activation before it clears.
    EXPECT_NEAR(lastFadeIn - timeOf("activate"), 0.3, 2 * kFrame);
    EXPECT_EQ(level->heldSceneLoad, nullptr);
    // This mode reports the end of the load but no progress, unlike the stream mode in the next
    // test.
    EXPECT_EQ(logged(engine::log::Kind::Info, "load progress"), 0);
    EXPECT_EQ(logged(engine::log::Kind::Info, "B load over !"), 1);
}

// The number of progress lines depends on how many frames the fetch takes, so one line at 0% is
// enough, while the closing line must come exactly once.
TEST_F(Loader, StreamRoutinesLogTheirFetchProgress) {
    boot(AssetType::Bundle);
    ASSERT_TRUE(level->LoadScene("B", 0.5f, SceneLoadMode::StreamAsync, 0, true, true));
    run(2);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_GE(logged(engine::log::Kind::Info, "B load progress : 0%"), 1);
    EXPECT_EQ(logged(engine::log::Kind::Info, "B load over !"), 1);
}

// The busy flag is tied to loaded scenes and not to the routine: it drops 0.3 s after each one, so
// a load through "Loading" frees it twice and a second routine can overlap the first.
TEST_F(Loader, RefusesWhileBusyAndAcceptsAfterEachLoadedStep) {
    boot();
    watchLoads();
    int started = 0;
    level->SubscribeLoadStarted([&](const std::string&) { ++started; });
    ASSERT_TRUE(level->LoadScene("B", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    // A refused call must leave the running load alone: no start notice, and the target remains B.
    EXPECT_FALSE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, true, true));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(level->targetScene, "B");

    // 0.3 s after "Loading" has loaded a new load is accepted while the first routine still runs.
    ASSERT_TRUE(h().runUntil([&] { return loadedAt("Loading") >= 0; }, 3, kFrame));
    // 0.25 s is still inside the 0.3 s wait; the further 0.1 s makes 0.35 s and passes it.
    run(0.25);
    EXPECT_FALSE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, true, true));
    run(0.1);
    EXPECT_FALSE(level->isLoading);
    // The 2 s delay settles the order. B is due about 1.3 s after "Loading" appeared, A not before
    // 0.35 + 2 = 2.35 s, so A ends up as the active scene.
    EXPECT_TRUE(level->LoadScene("A", 2, SceneLoadMode::Default, 0, true, true));
    // The first routine goes on to B; the second one then loads A.
    run(2.5);
    EXPECT_GE(loadedAt("B"), 0);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "A");

    // And 0.3 s after the target.
    run(0.5);
    // B was loaded earlier in this test; its old entry would end the wait below at once.
    loads.clear();
    ASSERT_TRUE(level->LoadScene("B", 0, SceneLoadMode::Default, 0, true, true));
    ASSERT_TRUE(h().runUntil([&] { return loadedAt("B") >= 0; }, 1, kFrame));
    run(0.25);
    EXPECT_TRUE(level->isLoading);
    run(0.1);
    EXPECT_FALSE(level->isLoading);
}

TEST_F(Loader, TheLoadObserverSeesAcceptedAndRefusedCallsWithTheirArguments) {
    boot();
    std::vector<game::MgrLevel::LoadCall> calls;
    level->SetLoadObserver([&](const game::MgrLevel::LoadCall& c) { calls.push_back(c); });
    // The two times differ, and so do the two fade flags, so swapped arguments would show up in
    // the checks below.
    ASSERT_TRUE(level->LoadScene("B", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0.2f, true, false));
    EXPECT_FALSE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, false, true));
    // The observer holds a reference to the local list, so it is taken off before that list goes
    // away.
    level->SetLoadObserver({});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].scene, "B");
    EXPECT_FLOAT_EQ(calls[0].delay, 0.5f);
    EXPECT_EQ(calls[0].mode, SceneLoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_FLOAT_EQ(calls[0].extraWait, 0.2f);
    EXPECT_TRUE(calls[0].fadeFirst);
    EXPECT_FALSE(calls[0].fadeLast);
    EXPECT_TRUE(calls[0].accepted);
    EXPECT_EQ(calls[1].scene, "A");
    EXPECT_FALSE(calls[1].fadeFirst);
    EXPECT_FALSE(calls[1].accepted);
    run(3);
}

// The loaded step reacts to any engine load, even one that did not come through LoadScene.
// Gestures and the bundle cache are dealt with by 0.2 s, the flag only after its 0.3 s wait.
TEST_F(Loader, ASceneLoadedElsewhereClearsTheFlagAndTurnsGesturesOn) {
    boot();
    auto* gestures = engine::findFirst<engine::GestureRecognizer>();
    ASSERT_NE(gestures, nullptr);
    game::App::Tool()->DisableGestures(true);
    ASSERT_FALSE(gestures->enabled());
    // Set by hand, as no LoadScene call is made here that would raise it.
    level->isLoading = true;
    // boot() has loaded a scene already, so the count is compared with its value at this point.
    const int caches = engine::ResourceStore::current().clearBundleCacheCalls();
    engine::Scenes::load("B");
    run(0.2);
    EXPECT_TRUE(level->isLoading);
    EXPECT_TRUE(gestures->enabled());
    EXPECT_EQ(engine::ResourceStore::current().clearBundleCacheCalls(), caches + 1);
    run(0.2);
    EXPECT_FALSE(level->isLoading);
}

// A direct load: what only the old scene's objects held leaves the cache once they are freed (the
// clean-up and the arrival both come while they still hold it).
TEST_F(Loader, ADirectLoadReleasesWhatOnlyTheOldSceneHeld) {
    boot();
    engine::ResourceStore& store = engine::ResourceStore::current();
    engine::SceneObject* holder = engine::createObject("Atlas holder");
    holder->add<engine::ui::Sprite>()->atlas = engine::ui::Atlas::load("parents_ui");
    // The atlas is loaded by its short name but listed in the cache under its full resource path.
    auto cached = [&] {
        std::vector<std::string> names = store.cachedNames();
        return std::find(names.begin(), names.end(), "Atlases/parents_ui.atlas.json") != names.end();
    };
    // A release before the load proves that the sprite keeps the atlas alive. Otherwise its
    // absence at the end could have another cause than the scene change.
    store.releaseUnusedAssets();
    ASSERT_TRUE(cached()) << "the sprite holds its atlas";
    ASSERT_TRUE(level->LoadScene("B", 0, SceneLoadMode::Default, 0, false, false));
    run(0.5);
    ASSERT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_FALSE(cached());
}

// One load that cannot succeed, with the build type and mode that decide where it fails and what
// the player is left looking at.
struct FailureRow {
    const char* name;
    AssetType build;
    SceneLoadMode mode;
    const char* scene;
    const char* stays;  // the scene left on screen
    // Log text expected from the bundle fetch; null in resource builds, which fetch no bundle
    // here.
    const char* fetchError;
};

TEST_F(Loader, FailedLoadsRecoverAndTheNextLoadIsAccepted) {
    const FailureRow rows[] = {
        {"unknown scene through Loading", AssetType::Resource, SceneLoadMode::LoadingCacheStreamFadeAsync,
         "Nope", "Loading", nullptr},
        {"unknown scene faded", AssetType::Resource, SceneLoadMode::FadeAsync, "Nope", "A", nullptr},
        {"unknown scene at once", AssetType::Resource, SceneLoadMode::Default, "Nope", "A", nullptr},
        {"empty name", AssetType::Resource, SceneLoadMode::LoadingCacheStreamFadeAsync, "", "Loading",
         nullptr},
        {"missing scene bundle", AssetType::Bundle, SceneLoadMode::LoadingCacheStreamFadeAsync, "Nope",
         "Loading", "file not found"},
        {"missing bundle, stream fade", AssetType::Bundle, SceneLoadMode::StreamFadeAsync, "Nope", "A",
         "file not found"},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        boot(row.build);
        observe();
        int changing = 0;
        level->SubscribeSceneChanging([&](const std::string&) { ++changing; });
        // An unknown or empty scene name is still accepted. The failure comes later, inside the
        // routine, and shows in the steps and the log.
        ASSERT_TRUE(level->LoadScene(row.scene, 0.5f, row.mode, 0, true, true));
        run(4);
        EXPECT_EQ(steps.back(), std::string("failed(") + row.scene + ")");
        EXPECT_EQ(
            logged(engine::log::Kind::Error, std::string("MgrLevel: could not load \"") + row.scene + "\""),
            1);
        if (row.fetchError) {
            EXPECT_EQ(logged(engine::log::Kind::Info, row.fetchError), 1);
        }
        // The scene-changing notice goes out before the failure is known, but not for an empty
        // name.
        EXPECT_EQ(changing, std::string(row.scene).empty() ? 0 : 1);
        EXPECT_EQ(engine::Scenes::activeSceneName(), row.stays);
        EXPECT_FALSE(level->isLoading);
        EXPECT_EQ(level->heldSceneLoad, nullptr);
        // A failure after the fade-out must still clear the white, or the player would be stuck
        // behind it.
        EXPECT_FLOAT_EQ(fadeAlpha(), 0);
        EXPECT_TRUE(engine::loadedBundles().empty());
        // The same level object has to manage a complete load afterwards, which shows that no
        // flag, held load or bundle was left over.
        EXPECT_TRUE(level->LoadScene("B", 0, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
        run(4);
        EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
        EXPECT_FLOAT_EQ(fadeAlpha(), 0);
    }
}

// Two routines overlap and the older one fails. Its recovery must not clear the busy flag, which
// by then belongs to the newer load.
TEST_F(Loader, AnOlderLoadFailingLeavesTheNewerLoadBusy) {
    boot();
    watchLoads();
    // The first load shows "Loading", frees the flag 0.3 s later and goes on to fail on its target.
    ASSERT_TRUE(level->LoadScene("Nope", 0, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    ASSERT_TRUE(h().runUntil([&] { return !level->isLoading; }, 3, kFrame));
    // The 3 s delay keeps this load waiting while the first one fails, roughly 1 s from here.
    ASSERT_TRUE(level->LoadScene("B", 3, SceneLoadMode::FadeAsync, 0, true, true));
    ASSERT_TRUE(h().runUntil(
        [&] { return logged(engine::log::Kind::Error, "MgrLevel: could not load \"Nope\"") > 0; }, 3,
        kFrame));
    EXPECT_TRUE(level->isLoading) << "the newer load still runs";
    EXPECT_FALSE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, true, true));
    ASSERT_TRUE(h().runUntil([&] { return loadedAt("B") >= 0; }, 4, kFrame));
    EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
    run(0.5);
    EXPECT_FALSE(level->isLoading);
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
}

// Values outside the enum are turned down before anything changes: no start notice, no busy flag,
// and the back key object survives.
TEST_F(Loader, UnknownModeIsRefusedAndChangesNothing) {
    boot();
    int started = 0;
    level->SubscribeLoadStarted([&](const std::string&) { ++started; });
    EXPECT_FALSE(level->LoadScene("B", 0, static_cast<SceneLoadMode>(11), 0, true, true));
    EXPECT_FALSE(level->LoadScene("B", 0, static_cast<SceneLoadMode>(-1), 0, true, true));
    EXPECT_EQ(logged(engine::log::Kind::Error, "MgrLevel: unknown load mode 11"), 1);
    EXPECT_EQ(logged(engine::log::Kind::Error, "MgrLevel: unknown load mode -1"), 1);
    EXPECT_FALSE(level->isLoading);
    EXPECT_EQ(started, 0);
    run(0.1);
    EXPECT_NE(live("Back Key"), nullptr);
}

TEST_F(Loader, AcceptingALoadRemovesTheActiveBackKeyObjectOnly) {
    boot();
    // The reference turns false once its object is destroyed, so it can be tested safely after the
    // removal.
    engine::Ref<engine::SceneObject> back = live("Back Key");
    ASSERT_TRUE(back);
    back->setActive(false);
    ASSERT_TRUE(level->LoadScene("B", 1, SceneLoadMode::Default, 0, true, true));
    run(0.1);
    ASSERT_TRUE(back);  // switched off: not found, stays
    back->setActive(true);
    // The first load is still in its 1 s delay and would make the next call fail.
    level->isLoading = false;
    ASSERT_TRUE(level->LoadScene("A", 1, SceneLoadMode::Default, 0, true, true));
    run(0.1);
    EXPECT_FALSE(back);
}

TEST_F(Loader, BundleBaseUrlPointsAtTheReadOnlyFolder) {
    boot();
    EXPECT_EQ(level->bundleBaseUrl, std::string("file://") + SCENES_TEST_DATA + "/");
}

}  // namespace
}  // namespace scenestest
