/*
 * Checks the timing of two opening scenes, "boot" and "logo", and where they lead. The tests run
 * simulated time to just before and just after an expected moment, then compare the sounds, loader
 * steps and load requests that the fixture recorded. The boot scene asks for the logo, or for the
 * title when an activity is running; the logo scene asks for the title by itself or on a tap.
 * Setting isLoading by hand plays the part of another load in progress.
 */
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrActivities.h"
#include "core/scenes/MgrLevel.h"
#include "menus/intro/SplashScreen.h"
#include "menus/intro/StartSceneControl.h"
#include "platform/device/device.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

// Slack in seconds for recorded times, as events fall on frame steps and not on the exact moment.
constexpr double kTol = 0.03;

class Opening : public MenuWorld {
   protected:
    int refusedLines(const std::string& scene) { return logCount("scene change refused: " + scene); }
    game::MgrLevel* level() { return game::App::Level(); }
};

TEST_F(Opening, JinglesPlayInTurnTheLogoSlidesAndLogoIsRequestedAtFourPointOne) {
    open("boot");
    game::SplashScreen* splash = engine::findFirst<game::SplashScreen>();
    ASSERT_NE(splash, nullptr);
    engine::SceneObject* logo = splash->_Vosk.get();
    ASSERT_NE(logo, nullptr);
    const float y0 = logo->transform().localPosition().y;
    // 4.05 and 4.15 enclose the expected 4.1, so a request that comes too early is caught as well
    // as one that comes too late.
    runTo(4.05);
    EXPECT_TRUE(loads.empty());
    runTo(4.15);  // the slide has ended; the scene stays for the loader's 0.1 s
    EXPECT_NEAR(logo->transform().localPosition().y, y0 - 15, 1e-3);

    const char* names[] = {"quendarl_idea", "quendarl_aha", "quendarl_water", "quendarl_new_brand",
                           "quendarl_end"};
    // Delays counted from the first jingle and not from the opening of the scene, so a late first
    // frame does not shift the whole list.
    const double at[] = {0, 0.7, 1.3, 1.8, 3.3};
    std::vector<double> first = playTimes(names[0]);
    ASSERT_EQ(first.size(), 1u);
    for (int i = 0; i < 5; ++i) {
        std::vector<double> t = playTimes(names[i]);
        ASSERT_EQ(t.size(), 1u) << names[i];
        EXPECT_NEAR(t[0] - first[0], at[i], kTol) << names[i];
    }
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "logo");
    EXPECT_NEAR(loads[0].time, 4.1, kTol);
    // StreamFadeAsync in a resource build: a 0.1 s wait, then fades without the loading scene.
    EXPECT_GE(stepTime("wait(0.1)"), 0);
    runTo(6);
    EXPECT_EQ(stepCount("load(Loading)") + stepCount("loadNow(Loading)"), 0);
    EXPECT_TRUE(game::App::Activities()->_isCheckActivitiesFinish);
}

TEST_F(Opening, ALogoUnderAMovedParentSlidesFifteenDownInItsParent) {
    open("boot");
    engine::SceneObject* logo = engine::findFirst<game::SplashScreen>()->_Vosk.get();
    // The parent at y 7 tells local from world movement: the logo goes from local 2 to -13, which
    // is world 9 to -6.
    engine::SceneObject* parent = engine::createObject("Holder");
    parent->transform().setPosition({3, 7, 0});
    logo->transform().setParent(&parent->transform(), false);
    logo->transform().setLocalPosition({1, 2, 0});
    runTo(4.15);
    EXPECT_NEAR(logo->transform().localPosition().y, 2 - 15, 1e-3);
    EXPECT_NEAR(logo->transform().position().y, 7 + 2 - 15, 1e-3);
}

TEST_F(Opening, ARunningActivityLeadsToTheTitleAndLeavesTheFlag) {
    game::MgrActivities* activities = game::App::Activities();
    // Added before open(), so that the activity is already running when the boot scene checks for
    // one.
    activities->runningActivities.push_back({});
    activities->runningActivities.back().actionName = "Action_Xmas";
    open("boot");
    runTo(4.2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "title");
    EXPECT_EQ(logCount("ios活动Action_Xmas正在进行中..."), 1);
    EXPECT_FALSE(activities->_isCheckActivitiesFinish);
}

TEST_F(Opening, TheSequencesLoadWaitsWhileTheLoaderIsBusyAndIsTakenOnceFree) {
    open("boot");
    runTo(4.0);
    // The request due at 4.1 meets a busy loader. It has to be kept and tried again, as nothing in
    // the test asks a second time, and the refusal is logged once over the whole wait.
    level()->isLoading = true;  // another load runs
    runTo(4.6);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(refusedLines("logo"), 1);
    level()->ClearLoadingFlag();
    runTo(4.7);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "logo");
    EXPECT_NEAR(loads[0].time, 4.6, 0.05);
    EXPECT_EQ(refusedLines("logo"), 1);
}

// Adds nothing to Opening; it gives the tests of the logo scene a suite name of their own.
class Intro : public Opening {};

TEST_F(Intro, SoundsPlayAtZeroOnePointOneOneAndOnePointThreeSeven) {
    open("logo");
    runTo(2.0);
    const std::pair<const char*, double> expected[] = {
        {"truck_pass", 0}, {"car_falldown_hit", 1.11}, {"car_brake", 1.37}};
    std::vector<double> truck = playTimes("truck_pass");
    ASSERT_EQ(truck.size(), 1u);
    for (const auto& [clip, at] : expected) {
        std::vector<double> t = playTimes(clip);
        ASSERT_EQ(t.size(), 1u) << clip;
        EXPECT_NEAR(t[0] - truck[0], at, kTol) << clip;
    }
}

TEST_F(Intro, MovesOnToTheTitleByItselfAfterTwoAndAHalfSeconds) {
    open("logo");
    runTo(2.4);
    EXPECT_TRUE(loads.empty());
    runTo(2.6);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "title");
    EXPECT_NEAR(loads[0].time, 2.5, kTol);
}

TEST_F(Intro, ATapLoadsTheTitleOnceAfterHalfASecondAndTheTimedLoadAddsNothing) {
    open("logo");
    runTo(1.0);
    const engine::DeviceFacts facts = engine::Device::facts();
    const float cx = facts.screenWidth * 0.5f, cy = facts.screenHeight * 0.5f;
    h().touchDown(0, cx, cy);
    h().runFrames(1, kDt);
    h().touchUp(0, cx, cy);
    h().runFrames(1, kDt);
    // The request is recorded within the two frames of the tap. The half second is the loader's
    // wait before the scene changes.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "title");
    EXPECT_GE(stepTime("wait(0.5)"), 0);
    h().runUntil([] { return engine::Scenes::activeSceneName() == "title"; }, 10, kDt);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "title");
    EXPECT_EQ(loads.size(), 1u);
    // No refused line either, so the timed load did not ask in vain behind the tap.
    EXPECT_EQ(refusedLines("title"), 0);
}

TEST_F(Intro, ATapAfterTheTimedLoadChangesNothing) {
    open("logo");
    runTo(2.6);
    ASSERT_EQ(loads.size(), 1u);
    // The click comes after the timed request. A load started by it would show as a 0.5 s wait, so
    // a count of 0 proves that none was.
    engine::findFirst<game::StartSceneControl>()->onClick();
    h().runFrames(2, kDt);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(stepCount("wait(0.5)"), 0);
}

TEST_F(Intro, TheTimedLoadRetriesEachFrameWhileTheLoaderIsBusy) {
    open("logo");
    runTo(2.0);
    // Busy from 2.0 to 3.0, which covers the timed load at 2.5. The refusal is logged once over
    // those frames, and one frame after the flag is cleared the request must go through.
    level()->isLoading = true;
    runTo(3.0);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(refusedLines("title"), 1);
    level()->ClearLoadingFlag();
    h().runFrames(1, kDt);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "title");
    EXPECT_EQ(refusedLines("title"), 1);
}

}  // namespace
}  // namespace menutest
