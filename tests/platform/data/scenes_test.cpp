/*
 * Drives scene loading frame by frame and checks when a requested load takes effect. Scenes::load
 * and loadAsync queue an operation, and the running frame works on the front of that queue at its
 * swap phase, so most tests ask for a load, run a counted number of frames and then look at the
 * operation and the active scene. A plain load needs one frame; an async one is built in the first
 * frame and activated in a later one. The loaded event and the journal shared with the test
 * components show the order of creation, event and start.
 */
#include "platform/data/scenes.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace datatest;

namespace {

class SceneLoading : public ::testing::Test {
   protected:
    void SetUp() override {
        registerTestTypes();
        useFixtureRoots();
        // The journal is shared by all tests in the program, so leftovers go before the engine can
        // add anything new.
        journal().clear();
        h_ = std::make_unique<Headless>();
        // The name goes to two places: events_ holds just the loads, while the journal puts them
        // in one sequence with the components' own create, enable and start entries.
        Scenes::loaded().add([this](const Scene& s, LoadMode) {
            events_.push_back(s.name());
            journal().push_back("loaded:" + s.name());
        });
    }
    std::unique_ptr<Headless> h_;
    std::vector<std::string> events_;
};

TEST_F(SceneLoading, ASyncLoadHappensAtTheSwapPhase) {
    std::vector<std::string> seen;
    // The two hooks sit on either side of the swap. In the same frame the first still sees no
    // active scene and the second sees Level1.
    h_->engine().addPhaseHook(FramePhase::Animation,
                              [&] { seen.push_back("before:" + Scenes::activeSceneName()); });
    h_->engine().addPhaseHook(FramePhase::Visibility,
                              [&] { seen.push_back("after:" + Scenes::activeSceneName()); });
    LoadOp op = Scenes::load("Level1");
    EXPECT_FALSE(op->done());
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"before:", "after:Level1"}));
    // The index is the scene's place in the build list: boot 0, Loading 1, Level1 2.
    EXPECT_EQ(Scenes::activeBuildIndex(), 2);
    EXPECT_NE(findByName("Main Camera"), nullptr);
}

TEST_F(SceneLoading, ALoadAskedForAfterTheSwapPhaseWaitsForTheNextFrame) {
    LoadOp op;
    Engine::HookToken t = h_->engine().addPhaseHook(FramePhase::Render, [&] {
        // The hook fires in every frame that reaches Render, so the check makes sure the load is
        // requested once.
        if (!op) op = Scenes::load("Loading");
    });
    h_->runFrames(1);
    // The hook captures a local variable by reference and has done its work, so it is removed
    // before the next frame.
    h_->engine().removePhaseHook(t);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->done());
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_EQ(Scenes::activeSceneName(), "Loading");
}

TEST_F(SceneLoading, AsyncProgressIsHeldUntilActivationIsAllowed) {
    LoadOp op = Scenes::loadAsync("Level1");
    // Has to be set before a frame runs; an allowed operation would go live in the second frame.
    op->allowActivation = false;
    EXPECT_EQ(op->progress(), 0.f);
    h_->runFrames(1);
    // 0.9 means built but not live. Progress stays there for as long as activation is held, here
    // through five more frames, and reaches 1 in the first frame after it is allowed.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(findByName("Main Camera")) << "the staging tree is not live";
    h_->runFrames(5);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->done());
    op->allowActivation = true;
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_NE(findByName("Main Camera"), nullptr);
}

TEST_F(SceneLoading, AnAllowedAsyncLoadActivatesTheFrameAfterItIsBuilt) {
    LoadOp op = Scenes::loadAsync(2);
    h_->runFrames(1);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->done());
    // The extra frame is the difference from Scenes::load: build in frame one, activate in frame
    // two, even with nothing holding it back.
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_EQ(Scenes::activeSceneName(), "Level1");
}

TEST_F(SceneLoading, AHeldOpHoldsBackTheOnesBehindIt) {
    LoadOp held = Scenes::loadAsync("Level1");
    held->allowActivation = false;
    // A plain load queued behind a held operation waits too; it cannot overtake. Three frames pass
    // without a change, the frame after permission finishes the held one, and the frame after that
    // finishes this one.
    LoadOp next = Scenes::load("Loading");
    h_->runFrames(3);
    EXPECT_FALSE(held->done());
    EXPECT_FALSE(next->done());
    held->allowActivation = true;
    h_->runFrames(1);
    EXPECT_TRUE(held->done());
    EXPECT_FALSE(next->done());
    h_->runFrames(1);
    EXPECT_TRUE(next->done());
    EXPECT_EQ(events_, (std::vector<std::string>{"Level1", "Loading"}));
}

TEST_F(SceneLoading, TheLoadedEventFollowsEveryLoadBetweenCreationAndStart) {
    // The first scene is loaded inside this call, with no frame run: objects are created and
    // enabled, then the event fires. Start follows in the first frame.
    ASSERT_TRUE(Scenes::startFirst());
    EXPECT_EQ(journal(), (std::vector<std::string>{"BootCamera.create", "BootCamera.enable", "loaded:boot"}));
    h_->runFrames(1);
    EXPECT_EQ(journal().back(), "BootCamera.start");
    // The returned operation is dropped; the queue does not need the caller to hold it.
    Scenes::load("Loading");
    h_->runFrames(1);
    Scenes::loadAsync("Level1");
    h_->runFrames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"boot", "Loading", "Level1"}));
}

TEST_F(SceneLoading, KeptObjectsSurviveAndTheRestGoes) {
    Scenes::load("boot");
    h_->runFrames(1);
    // The reference turns empty once the object is destroyed with its scene, so it can be tested
    // where a raw pointer could not.
    Ref<SceneObject> boot(findByName("BootCamera"));
    SceneObject* keeper = createObject("Keeper");
    keepAcrossScenes(keeper);
    Ref<SceneObject> kept(keeper);
    Scenes::load("Loading");
    h_->runFrames(2);
    EXPECT_FALSE(boot);
    EXPECT_TRUE(kept);
    // The same pointer comes back, so the object was carried over and not made again.
    EXPECT_EQ(findByName("Keeper"), keeper);
}

struct UnknownCase {
    const char* name;
    int index;  // used when name is null
    // The full text, expected both in the operation's error and in exactly one log entry.
    const char* error;
};

class UnknownScenes : public SceneLoading, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownScenes, GiveADoneFailedOpAndChangeNothing) {
    // A scene is made active first, so that "changes nothing" has something to compare with.
    Scenes::load("Loading");
    h_->runFrames(1);
    h_->clearLogs();
    const UnknownCase& c = GetParam();
    LoadOp op = c.name ? Scenes::load(c.name) : Scenes::load(c.index);
    // No frame has run: an unknown scene fails within the call, whereas a listed scene whose file
    // cannot be read fails later, in a frame.
    EXPECT_TRUE(op->done());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), c.error);
    EXPECT_EQ(h_->capture().count(log::Kind::Error, c.error), 1);
    h_->runFrames(2);
    EXPECT_EQ(Scenes::activeSceneName(), "Loading");
    // The single event is the one from the setup load above.
    EXPECT_EQ(events_.size(), 1u);
}

// Names are matched against the build list as they are, so a file-like name or a relative path to
// a real scene is refused. The index 0 beside a name is not used.
INSTANTIATE_TEST_SUITE_P(
    BuildList, UnknownScenes,
    ::testing::Values(UnknownCase{"Nope", 0, "Scene 'Nope' is not in the build list"},
                      UnknownCase{"boot.scene", 0, "Scene 'boot.scene' is not in the build list"},
                      UnknownCase{"../Level1", 0, "Scene '../Level1' is not in the build list"},
                      UnknownCase{nullptr, 99, "Scene '99' is not in the build list"},
                      UnknownCase{nullptr, -1, "Scene '-1' is not in the build list"}),
    [](const auto& info) {
        // The name is tested first because building a std::string from a null pointer is
        // undefined.
        return testsupport::caseName(
            info.index, info.param.name ? std::string(info.param.name) : std::to_string(info.param.index));
    });

TEST_F(SceneLoading, AListedSceneWithoutAFileFailsAtTheSwapPhase) {
    Scenes::load("Loading");
    h_->runFrames(1);
    LoadOp op = Scenes::loadAsync("Missing");
    // One frame is enough even for an async load; with nothing built there is no activation to
    // wait for.
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("could not be read"), std::string::npos);
    EXPECT_EQ(Scenes::activeSceneName(), "Loading");
    LoadOp after = Scenes::load("Level1");  // the queue goes on
    h_->runFrames(1);
    EXPECT_TRUE(after->done());
}

TEST_F(SceneLoading, TheBuildListNamesTheScenes) {
    EXPECT_EQ(Scenes::count(), 5);
    EXPECT_EQ(Scenes::nameAt(0), "boot");
    EXPECT_EQ(Scenes::nameAt(1), "Loading");
    // An index past the end gives an empty name instead of an error.
    EXPECT_EQ(Scenes::nameAt(5), "");
    // A scene can also be built by a function. It is appended to the list, so its index 5 equals
    // the old count.
    Scenes::registerScene("Coded", [] { createObject("FromCode"); });
    EXPECT_EQ(Scenes::count(), 6);
    LoadOp op = Scenes::load("Coded");
    h_->runFrames(1);
    EXPECT_TRUE(op->done());
    EXPECT_EQ(Scenes::activeBuildIndex(), 5);
    EXPECT_NE(findByName("FromCode"), nullptr);
}

int gAfterFirst = 0;
// Adds 1 when the boot scene's event was the last thing recorded and 100 otherwise, so one number
// shows both how often the hook ran and whether it came at the right time. The empty check comes
// first because back() on an empty vector is undefined.
void afterFirst() { gAfterFirst += journal().empty() || journal().back() != "loaded:boot" ? 100 : 1; }
// The macro sits in a function so that the test can pass through the same registration twice.
void registerAfterFirst() { ENGINE_AFTER_FIRST_SCENE_LOAD(afterFirst); }

TEST_F(SceneLoading, TheFirstSceneHookRunsOnceAfterTheFirstLoadedEvent) {
    registerAfterFirst();
    registerAfterFirst();
    // The counter is global and may hold a value from an earlier run in the same process.
    gAfterFirst = 0;
    EXPECT_TRUE(Scenes::startFirst());
    EXPECT_EQ(gAfterFirst, 1);
    EXPECT_EQ(Scenes::activeSceneName(), "boot");
    EXPECT_EQ(Scenes::activeBuildIndex(), 0);
    // Neither a second startFirst nor later loads may run the hook again.
    Scenes::startFirst();
    Scenes::load("Loading");
    h_->runFrames(2);
    EXPECT_EQ(gAfterFirst, 1);
}

}  // namespace
