/*
 * Covers what is dropped when one scene gives way to another, and when. The first tests set
 * targetScene and call CleanupBeforeSceneChange directly, using the scene-changing event as a
 * probe into the middle of the cleanup. The later ones go through LoadScene to see how long event
 * subscribers last and when gesture input comes back.
 */
#include <string>
#include <vector>

#include "core/audio/MgrAudio.h"
#include "core/resources/MgrBundle.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/tween.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/ui/listener.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"
#include "scenes_fixture.h"

namespace scenestest {
namespace {

using game::App;
using game::SceneLoadMode;

class Cleanup : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        boot();
    }
    engine::ResourceStore& store() { return engine::ResourceStore::current(); }
};

TEST_F(Cleanup, RunsItsStepsInOrderAndDropsTheOldScenesState) {
    game::MgrAudio* audio = App::Audio();
    game::MgrBundle* bundles = App::Bundle();
    // The sound and the bundle give the cleanup something to drop; without them the checks for
    // empty lists would prove nothing.
    ASSERT_NE(audio->PlayAudio("button_press", false, 1, 1, nullptr, false), nullptr);
    bundles->startRoutine(bundles->LoadBundle("Car"));
    ASSERT_TRUE(h().runUntil([&] { return bundles->IsLoaded("Car"); }, 1, kDt));

    engine::SceneObject* uiRoot = live("UI Root");
    engine::SceneObject* widgets = engine::createObject("Widgets", uiRoot);
    // A Ref tests false once its component is gone, so these can be read after the cleanup where a
    // raw pointer could not.
    engine::Ref<engine::Component> sprite = widgets->add<engine::ui::Sprite>();
    engine::Ref<engine::Component> texture = widgets->add<engine::ui::Texture>();
    engine::Ref<engine::Component> listener = engine::ui::Listener::get(widgets);
    // Kept across scenes, yet its sprite is expected to go like the others, so the cleanup is not
    // limited to the current scene's objects.
    engine::SceneObject* kept = engine::createObject("Kept Widget");
    engine::keepAcrossScenes(kept);
    engine::Ref<engine::Component> keptSprite = kept->add<engine::ui::Sprite>();

    bool delayedRan = false, tweenCompleted = false;
    float value = 0;
    App::Tool()->DelayCall(
        0.05f, [&] { delayedRan = true; }, false);
    engine::Tween tween =
        engine::Tween::to([&] { return value; }, [&](float v) { value = v; }, 1, 1).onComplete([&] {
            tweenCompleted = true;
        });
    // Long enough to start the tween but shorter than the 0.05 delay, so both are still pending
    // when the cleanup begins.
    run(0.02);
    ASSERT_TRUE(tween.isActive());

    // What the scene-changing event sees tells the order: steps 1 to 3 done, 5 to 9 not yet.
    struct Seen {
        bool audioEmpty, bundlesEmpty, spriteAlive, tweenActive;
        int releases;
    } seen{};
    int raised = 0;
    // Counts are compared with these starting values, as the store may already have been called
    // during boot. Inside the event the release count must be unchanged, and afterwards exactly
    // one higher.
    const int releases = store().releaseUnusedAssetsCalls(), collections = store().collectGarbageCalls();
    level->SubscribeSceneChanging([&](const std::string& name) {
        ++raised;
        EXPECT_EQ(name, "B");
        seen = {audio->audioSources.empty(), bundles->bundles.empty(), static_cast<bool>(sprite),
                tween.isActive(), store().releaseUnusedAssetsCalls()};
    });
    // The event's argument comes from targetScene, so it has to be set before the cleanup.
    level->targetScene = "B";
    level->CleanupBeforeSceneChange();

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(seen.audioEmpty);
    EXPECT_TRUE(seen.bundlesEmpty);
    EXPECT_TRUE(seen.spriteAlive);
    EXPECT_TRUE(seen.tweenActive);
    EXPECT_EQ(seen.releases, releases);
    // Components go at once; their objects stay. Kept objects lose theirs too.
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(listener);
    EXPECT_FALSE(keptSprite);
    EXPECT_NE(live("Widgets"), nullptr);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(store().releaseUnusedAssetsCalls(), releases + 1);
    EXPECT_EQ(store().collectGarbageCalls(), collections + 1);
    // Ten times the 0.05 delay, so a delayed call that survived would have fired by now. The tween
    // was ended without running its onComplete callback.
    run(0.5);
    EXPECT_FALSE(delayedRan);
    EXPECT_FALSE(tweenCompleted);
    EXPECT_LT(value, 1);
}

TEST_F(Cleanup, AnEmptyTargetRaisesNoSceneChangingEvent) {
    int raised = 0;
    level->SubscribeSceneChanging([&](const std::string&) { ++raised; });
    level->targetScene = "";
    level->CleanupBeforeSceneChange();
    EXPECT_EQ(raised, 0);
}

// Neither the streaming load of "B" nor the default load of "A" reports completion or drops
// subscribers. The CustomAsync load does both: it raises completed with "B" and then leaves both
// lists empty. The last load of "A" therefore reaches nobody, and started stays at three entries:
// B, A, B.
TEST_F(Cleanup, LoadStartedSubscribersStayUntilACustomRoutineCompletes) {
    std::vector<std::string> started, completed;
    level->SubscribeLoadStarted([&](const std::string& s) { started.push_back(s); });
    level->SubscribeLoadCompleted([&](const std::string& s) { completed.push_back(s); });
    ASSERT_TRUE(level->LoadScene("B", 0, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    run(3);
    ASSERT_TRUE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, true, true));
    run(0.5);
    EXPECT_EQ(started, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(completed.empty());
    ASSERT_TRUE(level->LoadScene("B", 0, SceneLoadMode::CustomAsync, 0, true, true));
    run(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(level->OnLoadStarted.empty());
    EXPECT_TRUE(level->OnLoadCompleted.empty());
    run(0.5);
    ASSERT_TRUE(level->LoadScene("A", 0, SceneLoadMode::Default, 0, true, true));
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(Cleanup, GestureInputIsOnAfterEveryLoad) {
    game::App::Tool()->DisableGestures(true);
    ASSERT_TRUE(level->LoadScene("B", 0, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true));
    run(0.7);  // "Loading" is on screen
    // The same pointer is read again after "B" has loaded, so the test relies on the recognizer
    // outliving that scene change.
    auto* gestures = engine::findFirst<engine::GestureRecognizer>();
    ASSERT_NE(gestures, nullptr);
    EXPECT_TRUE(gestures->enabled());
    // Switched off a second time while "Loading" is shown, so the final check can only pass if the
    // load of "B" turns gestures on again by itself.
    game::App::Tool()->DisableGestures(true);
    run(2);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_TRUE(gestures->enabled());
}

}  // namespace
}  // namespace scenestest
