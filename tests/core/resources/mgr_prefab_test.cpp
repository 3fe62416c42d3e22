/*
 * Checks the component that turns templates into scene objects, sprites and gate dialogs, from
 * built-in resources or from bundles. Resource requests call back before the call returns, while a
 * bundle that still has to be loaded calls back some frames later, so the tests count callbacks
 * both at once and after running frames. Further tests cover placement, delayed destruction, how
 * gates react to the back key, and the counter that decides when to ask for a review. Booting
 * rebuilds the app, so the component pointer is fetched again after each boot.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/resources/MgrBundle.h"
#include "core/resources/MgrPrefab.h"
#include "core/ui/QuitApp.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentsRegistry.h"
#include "platform/data/settings.h"
#include "platform/device/review_service.h"
#include "platform/render/sprite.h"
#include "platform/ui/root.h"
#include "platform/ui/sprite.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::App;
using game::LoadSource;
using game::MgrPrefab;

class Prefab : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        game::registerParentsTypes();  // the gate's view
        boot();
        prefab = App::Prefab();
    }
    // Starts over as a bundle build; the old pointer belongs to the previous app and is replaced
    // here.
    void rebootBundle() {
        boot(game::AssetType::Bundle);
        prefab = App::Prefab();
    }
    // The press and the release each get a frame of their own, so a second call counts as a new
    // key press.
    void backKey() {
        h().keyDown(engine::Key::Escape);
        run(kDt);
        h().keyUp(engine::Key::Escape);
        run(kDt);
    }
    MgrPrefab* prefab = nullptr;
};

TEST_F(Prefab, CreateCallsBackWhenItsSourceAllows) {
    // callsLater is a running total that includes callsDuring, so 1, 1 means a single callback
    // that came at once.
    struct Row {
        const char* name;
        game::AssetType build;
        LoadSource source;
        bool registerBundle;
        int callsDuring, callsLater;
    };
    // Auto follows the build's asset type. A bundle that is already registered answers at once,
    // like a resource, while an unregistered one needs frames to load. A source value outside the
    // enum creates nothing and never calls back.
    const Row rows[] = {
        {"resources", game::AssetType::Resource, LoadSource::Resources, false, 1, 1},
        {"auto in a resource build", game::AssetType::Resource, LoadSource::Auto, false, 1, 1},
        {"bundle not registered", game::AssetType::Resource, LoadSource::Bundle, false, 0, 1},
        {"auto in a bundle build", game::AssetType::Bundle, LoadSource::Auto, false, 0, 1},
        {"bundle registered", game::AssetType::Resource, LoadSource::Bundle, true, 1, 1},
        {"source 3", game::AssetType::Resource, static_cast<LoadSource>(3), false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boot(row.build);
        prefab = App::Prefab();
        if (row.registerBundle) {
            // Registers the bundle beforehand, so that Create finds it and has no load to wait
            // for.
            game::MgrBundle* bundles = App::Bundle();
            bundles->startRoutine(bundles->LoadBundle("Car"));
            ASSERT_TRUE(h().runUntil([&] { return bundles->IsLoaded("Car"); }, 1, kDt));
        }
        // A checked reference shows whether the instance is still alive after the frames have run,
        // which a raw pointer could not.
        std::vector<engine::Ref<engine::SceneObject>> made;
        prefab->Create(
            nullptr, "Car", [&](engine::SceneObject* o) { made.emplace_back(o); }, row.source);
        EXPECT_EQ(static_cast<int>(made.size()), row.callsDuring);
        run(0.3);
        ASSERT_EQ(static_cast<int>(made.size()), row.callsLater);
        if (!made.empty()) {
            ASSERT_TRUE(made[0]);
            EXPECT_EQ(made[0]->name(), "Car(Clone)");
        }
        EXPECT_FALSE(App::Bundle()->IsLoaded("Car"));  // each bundle load unloads again
    }
}

TEST_F(Prefab, PlacesUnderAParentKeepingWorldRotationAndScaleOrAtAWorldPosition) {
    engine::SceneObject* parent = engine::createObject("Parent");
    parent->transform().setPosition({5, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    // The parent is turned and scaled before the child is created. To keep a world scale of 1 and
    // no world rotation, the child needs a local scale of 0.5 and a local turn of -90 degrees.
    parent->transform().setLocalEuler({0, 0, 90});
    engine::SceneObject* child = nullptr;
    prefab->Create(
        parent, "Car", {1, 2, 0}, [&](engine::SceneObject* o) { child = o; }, LoadSource::Resources);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_NEAR(child->transform().worldScale().x, 1, 1e-5);
    EXPECT_NEAR(child->transform().worldEuler().z, 0, 1e-3);
    engine::SceneObject* free = nullptr;
    // Without a parent, the given position is the world position.
    prefab->CreateAt(
        "Car", {3, 4, 0}, [&](engine::SceneObject* o) { free = o; }, LoadSource::Resources);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->transform().parent(), nullptr);
    EXPECT_EQ(free->transform().position(), (engine::Vec3{3, 4, 0}));
}

TEST_F(Prefab, AMissingTemplateGivesNoInstanceAndNoCallback) {
    int calls = 0;
    // Create and LoadSprite fail with the same error line, so two lines are expected below, one
    // from each.
    prefab->Create(
        nullptr, "Nope", [&](engine::SceneObject*) { ++calls; }, LoadSource::Resources);
    prefab->LoadSprite(
        "Nope", [&](std::shared_ptr<engine::Sprite>) { ++calls; }, LoadSource::Resources);
    EXPECT_EQ(logged(engine::log::Kind::Error, "MgrPrefab: no template \"Nope\""), 2);
    rebootBundle();
    // A bundle load fails over several frames, so the shared counter is read only after they have
    // run.
    prefab->Create(
        nullptr, "Nope", [&](engine::SceneObject*) { ++calls; }, LoadSource::Bundle);
    run(0.3);
    EXPECT_EQ(calls, 0);
}

// The two sources report a missing path differently: resources call back with an empty reference,
// bundles do not call back at all. A caller that waits for the callback must allow for both.
TEST_F(Prefab, LoadAssetOfAMissingPathCallsBackWithNothingFromResourcesOnly) {
    int calls = 0;
    bool empty = false;
    prefab->LoadAsset(
        "Nope",
        [&](engine::AssetRef<engine::TemplateAsset> a) {
            ++calls;
            empty = !a;
        },
        LoadSource::Resources);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty);
    bool found = false;
    // An existing template goes through the bundle path too, which shows that the silence for
    // "Nope" is not just a load that never finished.
    prefab->LoadAsset(
        "Car", [&](engine::AssetRef<engine::TemplateAsset> a) { found = static_cast<bool>(a); },
        LoadSource::Bundle);
    prefab->LoadAsset(
        "Nope", [&](engine::AssetRef<engine::TemplateAsset>) { ++calls; }, LoadSource::Bundle);
    run(0.3);
    EXPECT_TRUE(found);
    // Still 1 from the resources call, so the bundle request for the missing path added nothing.
    EXPECT_EQ(calls, 1);
}

TEST_F(Prefab, LoadSpriteDeliversTheSpriteOfTemplatesThatHaveOne) {
    std::vector<std::shared_ptr<engine::Sprite>> got;
    auto keep = [&](std::shared_ptr<engine::Sprite> s) { got.push_back(std::move(s)); };
    prefab->LoadSprite("Car", keep, LoadSource::Resources);
    // This template has no sprite, so the callback is skipped rather than called with null, and
    // the list stays at one entry.
    prefab->LoadSprite("Box", keep, LoadSource::Resources);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0], nullptr);
    run(kDt);
    // No instance may remain in the scene after the sprite has been taken from it.
    EXPECT_EQ(live("Car(Clone)"), nullptr);
    prefab->LoadSprite("Car", keep, LoadSource::Bundle);
    // Nothing has arrived yet, because the bundle must first be loaded.
    EXPECT_EQ(got.size(), 1u);
    run(0.3);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(live("Car(Clone)"), nullptr);
}

TEST_F(Prefab, DestroyAndUnloadWithZeroIsThisFrameAndAnyOtherDelayIsScaledTime) {
    engine::SceneObject* now = engine::createObject("Now");
    engine::SceneObject* later = engine::createObject("Later");
    // Stopping scaled time separates the two cases: a delay of 0 still acts, while even 0.001 s
    // never runs out.
    engine::Time::setTimeScale(0);
    const int releases = engine::ResourceStore::current().releaseUnusedAssetsCalls();
    prefab->DestroyAndUnload(now, 0);
    EXPECT_TRUE(now->destroyPending());
    // With a delay of 0 the unused assets are released inside the call, without waiting for the
    // object to leave the scene.
    EXPECT_EQ(engine::ResourceStore::current().releaseUnusedAssetsCalls(), releases + 1);
    prefab->DestroyAndUnload(later, 0.001f);
    run(0.5);
    EXPECT_EQ(live("Now"), nullptr);
    // Half a second of frames has passed, but no scaled time, so the delayed object is still
    // there.
    EXPECT_NE(live("Later"), nullptr);
    engine::Time::setTimeScale(1);
    run(0.1);
    EXPECT_EQ(live("Later"), nullptr);
    // Two more releases than at the start, one for each of the two calls.
    EXPECT_EQ(engine::ResourceStore::current().releaseUnusedAssetsCalls(), releases + 2);
}

// A gate needs a UI root to hang under. Without an active root one message is logged, and with an
// active root of another name a different one; both calls return null, so callers must check the
// result.
TEST_F(Prefab, TheGateNeedsAnActiveRootNamedUIRoot) {
    engine::SceneObject* root = live("UI Root");
    root->setActive(false);
    EXPECT_EQ(prefab->ShowNumLock(nullptr), nullptr);
    EXPECT_EQ(loggedExactly("scenes is no UI Root !"), 1);
    root->setActive(true);
    root->setName("Menu Root");
    EXPECT_EQ(prefab->ShowNumLock(nullptr), nullptr);
    EXPECT_EQ(loggedExactly("sences is UIRoot name is not UI Root !"), 1);
}

TEST_F(Prefab, TheGateOpensUnderTheFirstUIRootWithItsLayer) {
    // Renaming the scene's own root takes it out of the choice, leaving the two roots made below,
    // of which the earlier one must win.
    live("UI Root")->setName("Menu Root");
    engine::SceneObject* first = engine::createObject("UI Root");
    // A layer unlike the template's own shows whether the gate takes it over from the root.
    first->setLayer(7);
    first->add<engine::ui::Root>();
    engine::SceneObject* second = engine::createObject("UI Root");
    second->add<engine::ui::Root>();
    engine::SceneObject* gate = prefab->ShowNumLock(nullptr);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->transform().parent(), &first->transform());
    EXPECT_EQ(gate->transform().localPosition(), engine::Vec3::zero());
    EXPECT_EQ(gate->transform().localScale(), engine::Vec3::one());
    EXPECT_EQ(gate->layer(), 7);
    EXPECT_EQ(gate->transform().find("Ans0")->object().layer(), 5);  // the root object only
    EXPECT_NE(gate->get<game::NumLockView>(), nullptr);
}

TEST_F(Prefab, TheBackKeyClosesGatesNewestFirst) {
    engine::SceneObject* older = prefab->ShowNumLock(nullptr);
    engine::SceneObject* newer = prefab->ShowNumLock(nullptr);
    ASSERT_TRUE(older && newer);
    // The raw pointers cannot tell that a gate was destroyed, so checked references watch both.
    engine::Ref<engine::SceneObject> olderRef(older), newerRef(newer);
    // One press closes a single gate, the one opened last; the older gate needs a second press.
    backKey();
    EXPECT_TRUE(olderRef);
    EXPECT_FALSE(newerRef);
    backKey();
    EXPECT_FALSE(olderRef);
}

TEST_F(Prefab, TheSecondGateTemplateClosesThroughCloseAndNotifyOnTheBackKey) {
    int passes = 0, closes = 0;
    // The final argument selects the second template, recognisable below by its "answer2" sprite.
    engine::SceneObject* gate = prefab->ShowNumLockWithClose([&] { ++passes; }, [&] { ++closes; }, true);
    ASSERT_NE(gate, nullptr);
    auto* answer = gate->transform().find("Ans0")->object().get<engine::ui::Sprite>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->spriteName, "answer2");
    engine::Ref<engine::SceneObject> ref(gate);
    backKey();
    // The back key counts as closing, so the close callback runs once and the pass callback not at
    // all.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(ref);
}

TEST_F(Prefab, AGateOpenedWhileTheBackKeyObjectIsOffIsNotRegistered) {
    engine::SceneObject* back = live("Back Key");
    back->setActive(false);
    // The gate still opens; it is just not entered in the back key's list.
    ASSERT_NE(prefab->ShowNumLock(nullptr), nullptr);
    back->setActive(true);
    // Switching the object on again does not add the gate afterwards, so the list stays empty.
    EXPECT_TRUE(back->get<game::QuitApp>()->_QuitEventLists.empty());
}

TEST_F(Prefab, TheReviewCounterAsksOnEveryThirdCountedCall) {
    struct Row {
        int stored;
        int after;
        bool asks;
    };
    // The stored count goes up by one until it reaches 17 and then stays there. A review is asked
    // for when the count before the call is a multiple of 3: 0, 3 and 15 ask, 2 and 16 do not. At
    // 17 and above nothing is counted or asked.
    const Row rows[] = {{0, 1, true},    {2, 3, false},   {3, 4, true},   {15, 16, true},
                        {16, 17, false}, {17, 17, false}, {20, 20, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("stored " + std::to_string(row.stored));
        // Each row expects its own number of lines, so those of the previous row have to go first.
        h().clearLogs();
        engine::Settings::setInt(MgrPrefab::kRateKey, row.stored);
        prefab->MaybeAskForReview();
        run(0.1);
        EXPECT_EQ(engine::Settings::getInt(MgrPrefab::kRateKey), row.after);
        // The new count is logged as a bare number, but only when it has changed.
        EXPECT_EQ(loggedExactly(std::to_string(row.after)), row.after != row.stored ? 1 : 0);
        EXPECT_EQ(loggedExactly("start: in app review"), row.asks ? 1 : 0);
        EXPECT_EQ(loggedExactly("CreatReviewView"), row.asks ? 1 : 0);
    }
}

TEST_F(Prefab, ReviewOutcomesAreLoggedOnGoogleChannelsOnly) {
    struct Row {
        game::ExportType channel;
        std::optional<std::string> requestError, launchError;
        bool success;
        const char* logged;
    };
    // The flow has two steps, a request and then a launch. An error in either has its own line,
    // and without errors the success value decides between the last two Google messages. The
    // Amazon channel expects no message at all.
    const Row rows[] = {
        {game::ExportType::GoogleFree, "no service", {}, false, "requestFlowOperation open url "},
        {game::ExportType::GooglePaid, {}, "launch failed", false, "launchFlowOperation open url "},
        {game::ExportType::GoogleFree, {}, {}, true, "review is successful !"},
        {game::ExportType::GoogleFree, {}, {}, false, "Open URL over !"},
        {game::ExportType::AmazonFree, {}, {}, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.logged ? row.logged : "not a Google channel");
        // The channel is set through the boot hook, so each row gets an app with its own channel.
        boot(game::AssetType::Resource, 1280, 720,
             [&](engine::SceneObject&, game::App& app) { app._ExportType = row.channel; });
        engine::review::FakeReview& fake = engine::review::useFakeReview();
        // Queues one scripted answer for each step; the launch answer is there even for the row
        // whose request fails.
        fake.requests.push_back({row.requestError, false});
        fake.launches.push_back({row.launchError, row.success});
        // Called directly, so the counter from the previous test plays no part here.
        App::Prefab()->RequestReview();
        run(0.2);
        if (!row.logged) {
            EXPECT_EQ(loggedExactly("start: in app review"), 0);
            // On other channels the review service must not be called at all, which is stricter
            // than logging nothing.
            EXPECT_TRUE(fake.calls.empty());
            continue;
        }
        EXPECT_EQ(loggedExactly("start: in app review"), 1);
        EXPECT_EQ(loggedExactly(row.logged), 1);
    }
}

}  // namespace
}  // namespace scenestest
