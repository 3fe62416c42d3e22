/*
 * Places cars by hand and checks where the progress bar puts their markers, when the bar hides and
 * what it logs when its set-up cannot work. The fixture registers three cars as player, boss and
 * soldier, then builds a bar with round numbers so that positions can be worked out in the head.
 * After a car is moved, a frame has to run before its marker is read.
 */
#include "platform/scene/world.h"
#include "race/progress/ProgressManager.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racetest {
namespace {

// A bar from x 10 to 110 (L = 100) on y 5, the finish at x 100, the player starting at 0 (S = 100).
class ProgressTest : public RaceWorld {
   protected:
    // The cars are registered and the bar's objects assigned before onCreate runs, since the bar
    // works from both.
    void SetUp() override {
        RaceWorld::SetUp();
        player = makePlayer(0);
        boss = makeRival(0);
        soldier = makeRival(0);
        game::RaceCars::playerCar = player;
        game::RaceCars::bossCar = boss;
        game::RaceCars::soldierCar = soldier;
        engine::SceneObject* bar = engine::createObject("ProgressBar");
        auto point = [bar](const char* name, float x) {
            engine::SceneObject* o = engine::createObject(name, bar);
            o->transform().setPosition({x, 5, 0});
            return o;
        };
        engine::SceneObject* finish = engine::createObject("Finish");
        finish->transform().setPosition({100, 0, 0});
        progress = bar->add<game::ProgressManager>();
        progress->point1 = point("Point1", 10);
        progress->point2 = point("Point2", 110);
        // The markers start at 60, in the middle of the bar, so a marker that was never updated
        // can be told from one put at either end.
        progress->progress = point("Marker1", 60);
        progress->progress2 = point("Marker2", 60);
        progress->progress3 = point("Marker3", 60);
        progress->finishCheck = finish;
        progress->onCreate();
    }
    float markerX(const engine::Ref<engine::SceneObject>& m) const { return m->transform().position().x; }
    static void moveTo(engine::Component* car, float x) { car->transform().setPosition({x, 0, 0}); }

    game::CarParent* player = nullptr;
    game::AutoCar* boss = nullptr;
    game::AutoCar* soldier = nullptr;
    game::ProgressManager* progress = nullptr;
};

TEST_F(ProgressTest, MarkersFollowTheTableOfRemainingDistances) {
    // The start distance of 100 is taken in this frame, while the cars still stand at 0.
    runFrames(1);
    EXPECT_FLOAT_EQ(progress->barLength, 100);
    EXPECT_FLOAT_EQ(progress->startDistance, 100);
    EXPECT_FLOAT_EQ(markerX(progress->progress), 10);
    EXPECT_FLOAT_EQ(markerX(progress->progress2), 10);
    EXPECT_FLOAT_EQ(markerX(progress->progress3), 10);

    struct Row {
        float carX, markerX;
    };
    // The marker stands at 10 + 100 * (1 - remaining / 100), kept between the ends. A car at 25
    // has 75 left and gives 35; at -20 it stays at 10, and at 130 at 110.
    for (Row row : {Row{50, 60}, Row{-20, 10}, Row{130, 110}, Row{100, 110}, Row{25, 35}}) {
        moveTo(boss, row.carX);
        runFrames(1);
        EXPECT_FLOAT_EQ(markerX(progress->progress2), row.markerX) << "car at " << row.carX;
        EXPECT_FLOAT_EQ(progress->progress2->transform().position().y, 5);
    }
}

TEST_F(ProgressTest, StartDistanceIsTakenOnceAndAMissingCarDoesNotStopTheOthers) {
    engine::destroyNow(&soldier->object());
    runFrames(1);
    moveTo(player, 40);
    runFrames(1);
    // The player at 40 has 60 left, but the distance stays 100, so the marker shows 10 + 40 = 50.
    // Taken again, it would put the marker back at 10.
    EXPECT_FLOAT_EQ(progress->startDistance, 100);
    EXPECT_FLOAT_EQ(markerX(progress->progress), 50);
    EXPECT_FLOAT_EQ(markerX(progress->progress3), 60);  // never moved
}

TEST_F(ProgressTest, HidesHalfASecondAfterThePlayersFinishOnly) {
    runFrames(1);
    // A rival's finish must not start the hiding, even after a whole second.
    boss->finish = true;
    runSeconds(1);
    EXPECT_TRUE(progress->object().isActiveSelf());
    player->finish = true;
    // Checks both sides of the half second: still shown at 0.46 s, hidden at 0.56 s.
    runSeconds(0.46);
    EXPECT_TRUE(progress->object().isActiveSelf());
    runSeconds(0.1);
    EXPECT_FALSE(progress->object().isActiveSelf());
}

TEST_F(ProgressTest, AFinishBehindTheStartKeepsTheMarkersAtPoint1) {
    // The finish at 100 lies 50 behind the player before the first frame, so there is no positive
    // distance to measure by.
    moveTo(player, 150);
    runFrames(2);
    EXPECT_FLOAT_EQ(markerX(progress->progress), 10);
    // Two frames ran, so the message must not repeat per frame.
    EXPECT_EQ(logCount("the finish is not ahead"), 1);
}

TEST_F(ProgressTest, AnUnsetBarEndLogsOnceAndTheRaceGoesOn) {
    progress->point2 = nullptr;
    // Runs the set-up again, now without the bar's right end. The three frames after it must pass
    // without a second message.
    progress->onCreate();
    moveTo(player, 50);
    runFrames(3);
    EXPECT_EQ(logCount("ProgressManager: point2 is not set"), 1);
}

}  // namespace
}  // namespace racetest
