/*
 * Plays the garage, the car selection screen, by tapping its objects and stepping time, then
 * compares the screen's public fields with what a player should get. A parameterised test taps the
 * next button in five states; the others follow the pointer to a car out of sight, two animated
 * objects in the rooms, and the music. Each test opens the screen first and checks for null before
 * going on. Waits are chosen just past a duration under test, so changing a duration in the game
 * means changing the waits here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/GameData.h"
#include "core/ui/QuitApp.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/InteractionAnim_FireExtinguisher.h"
#include "menus/garage/InteractionAnim_Pumpkin.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "tests/menus/garage/garage_world.h"

namespace garagetest {
namespace {

// The screen is put into state before the tap and must be in after once it is done. handlerShown
// is whether the quit handler's object is still active then. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct NextCase {
    const char* name;
    SelectCarState state, after;
    bool handlerShown;
};

class NextButtonStates : public GarageTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonStates, ActsOnlyInTheRowAndInTheRooms) {
    const NextCase& c = GetParam();
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    game::QuitApp* quit = m->_quitApp.get();
    ASSERT_NE(quit, nullptr);
    // The handler has to be active beforehand, or finding it inactive after the tap would prove
    // nothing.
    ASSERT_TRUE(quit->object().isActiveSelf());
    m->SetState(c.state);
    tap(*nextButton());
    EXPECT_EQ(m->curState, c.after);
    EXPECT_EQ(quit->object().isActiveSelf(), c.handlerShown);
    // Both halves are needed: the AfterTheStart row also ends in changeLevel, but it was there
    // before the tap, so no loading may begin.
    const bool starts = c.after == SelectCarState::changeLevel && c.state == SelectCarState::chooseCar;
    EXPECT_EQ(game::App::Level()->isLoading, starts);
    if (starts) {
        EXPECT_EQ(game::App::Level()->targetScene, LevelManager_SelectCar::kMapScene);
    }
}

// In the first two rows the tap moves the screen on and hides the quit handler. In the other three
// the state and the handler must stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Garage, NextButtonStates,
    ::testing::Values(
        NextCase{"RowGoesToTheRooms", SelectCarState::chooseDriver, SelectCarState::changePanel, false},
        NextCase{"RoomsStartTheGame", SelectCarState::chooseCar, SelectCarState::changeLevel, false},
        NextCase{"DuringAMove", SelectCarState::changePanel, SelectCarState::changePanel, true},
        NextCase{"AfterTheStart", SelectCarState::changeLevel, SelectCarState::changeLevel, true},
        NextCase{"DuringASlide", SelectCarState::changePanel_LeftRight, SelectCarState::changePanel_LeftRight,
                 true}),
    [](const ::testing::TestParamInfo<NextCase>& i) { return std::string(i.param.name); });

class GarageRooms : public GarageTest {
   protected:
    // The choice is saved before the screen opens, so that it opens with that room. Fatal
    // assertions need a function returning void, so a failed opening is passed on as null for the
    // caller to assert.
    LevelManager_SelectCar* openRooms(int room) {
        game::GameData::SaveCarButton(0, room);
        LevelManager_SelectCar* m = open();
        if (!m) return nullptr;
        tap(*nextButton());
        waitFor(m, SelectCarState::chooseCar, 4);
        return m;
    }
};

// The steps share one screen and build on each other: the pointer brought out by moving the strip
// is the one tapped in the later steps.
TEST_F(GarageTest, ThePointerShowsTheWayToAnOutOfSightCarAndATapBringsItBack) {
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    game::CarBtnOrientation* pointer = m->m_carBtnOrientation.get();
    game::ButtonBase_SelectCar* car = m->curButton.get();
    engine::SceneObject* strip = m->trans_DragTarget.get();
    ASSERT_TRUE(pointer && car && strip);
    // No pointer while the rooms come in with the chosen car in sight.
    tap(*nextButton());
    // Looks at 0.6, 1.2, 1.8 and 2.4 s, so a pointer that shows only for a while during the move
    // is noticed too.
    for (int i = 0; i < 4; ++i) {
        frames(0.6);
        EXPECT_FLOAT_EQ(pointer->transform().localScale().x, 0) << "at " << 0.6 * (i + 1) << " s";
    }
    waitFor(m, SelectCarState::chooseCar, 2);
    frames(0.3);
    EXPECT_FLOAT_EQ(pointer->transform().localScale().x, 0);

    // The chosen car far right, out of sight: the pointer grows at the right edge with its right arrow.
    strip->transform().setPosition(strip->transform().position() +
                                   engine::Vec3{30 - car->transform().position().x, 0, 0});
    // The strip moves by 30 minus the car's x, so a car at x = 2 travels 28 along with it and ends
    // at 30.
    frames(0.6);
    EXPECT_GT(pointer->edgePoint.x, 6);
    EXPECT_NEAR(pointer->transform().position().x, pointer->edgePoint.x, 1e-3);
    EXPECT_NEAR(pointer->transform().localScale().x, game::CarBtnOrientation::kShownScale, 0.05);
    ASSERT_TRUE(pointer->leftArrow && pointer->rightArrow);
    EXPECT_TRUE(pointer->rightArrow->isActiveSelf());
    EXPECT_FALSE(pointer->leftArrow->isActiveSelf());

    // Outside the rooms a tap does nothing.
    const float before = strip->transform().position().x;
    // The pointer is still shown at this point, so the state alone must stop the tap. The wait of
    // 0.6 s outlasts the 0.5 s centring, which would have moved the strip by then.
    m->SetState(SelectCarState::changePanel);
    tap(pointer->object());
    frames(0.6);
    EXPECT_FLOAT_EQ(strip->transform().position().x, before);

    // In the rooms it centres the car in 0.5 s, keeps it chosen and hides.
    m->SetState(SelectCarState::chooseCar);
    tap(pointer->object());
    frames(0.55);
    EXPECT_NEAR(car->transform().position().x, 0, 1e-3);
    EXPECT_EQ(m->curButton.get(), car);
    frames(0.3);
    EXPECT_NEAR(pointer->transform().localScale().x, 0, 1e-3);

    // Without a car picture the frame shrinks to 0.824.
    pointer->SetSprites(car->iconShadow.get(), car->iconFrame.get(), nullptr, {});
    ASSERT_NE(pointer->kuangSpr.get(), nullptr);
    EXPECT_FLOAT_EQ(pointer->kuangSpr->transform().localScale().x, game::CarBtnOrientation::kNoCarFrameScale);
}

// The second tap comes at 1.2 s, inside the guard, and the last check at 1.55 s. Had that tap
// restarted the 1.5 s guard, it would run until 2.7 s and the last check would fail.
TEST_F(GarageRooms, TheExtinguisherAnswersOneTapInOneAndAHalfSeconds) {
    LevelManager_SelectCar* m = openRooms(2);
    ASSERT_NE(m, nullptr);
    auto* extinguisher = engine::findFirst<game::InteractionAnim_FireExtinguisher>();
    ASSERT_NE(extinguisher, nullptr);
    engine::AnimationState* state = extinguisher->object().get<engine::SkeletonAnimation>()->state();
    ASSERT_NE(state, nullptr);
    tap(extinguisher->object());
    EXPECT_EQ(state->getCurrent(0).animationName(), "click1");
    EXPECT_FALSE(extinguisher->canInteractive);
    frames(1.2);
    tap(extinguisher->object());
    EXPECT_FALSE(extinguisher->canInteractive) << "a tap inside the guard restarted it";
    frames(0.35);
    EXPECT_TRUE(extinguisher->canInteractive);
}

TEST_F(GarageRooms, ThePumpkinPlaysIdle2AfterEveryThirdIdle1AndGuardsTapsForTwoSeconds) {
    LevelManager_SelectCar* m = openRooms(5);
    ASSERT_NE(m, nullptr);
    auto* pumpkin = engine::findFirst<game::InteractionAnim_Pumpkin>();
    ASSERT_NE(pumpkin, nullptr);
    engine::AnimationState* state = pumpkin->object().get<engine::SkeletonAnimation>()->state();
    ASSERT_NE(state, nullptr);
    auto playing = [state](const char* name) { return state->getCurrent(0).animationName() == name; };
    // Three idle1 of 1 s each, then one idle2, then idle1 again three times.
    for (int round = 0; round < 2; ++round) {
        // The first round begins with part of the first idle1 already played while the rooms came
        // in, so its lower bound is 1.9 s. The second begins just as idle1 returns and must see
        // nearly all three seconds.
        const double start = engine::Time::now();
        ASSERT_TRUE(h().runUntil([&] { return playing("idle2"); }, 4, kDt)) << "round " << round;
        EXPECT_GT(engine::Time::now() - start, round == 0 ? 1.9 : 2.9) << "round " << round;
        ASSERT_TRUE(h().runUntil([&] { return playing("idle1"); }, 1, kDt));
    }
    tap(pumpkin->object());
    EXPECT_TRUE(playing("click"));
    EXPECT_FALSE(pumpkin->canClick);
    frames(2.1);
    EXPECT_TRUE(pumpkin->canClick);
}

// The first part follows two changes of clip, the second takes the next clip away. The clip
// already playing still runs to its end after the prefix changes, so the missing name is met only
// at the following change.
TEST_F(GarageTest, TheMusicRotatesAtEachClipsEndAndAMissingClipStopsIt) {
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    auto expectedLength = [](int index) { return index == 1 ? 20.f : 24.f; };
    for (int rotation = 0; rotation < 2; ++rotation) {
        ASSERT_TRUE(m->musicIndex == 1 || m->musicIndex == 2) << m->musicIndex;
        EXPECT_EQ(m->musicName, "bgm_choose_car_" + std::to_string(m->musicIndex));
        EXPECT_NEAR(m->musicLength, expectedLength(m->musicIndex), 0.05);
        const float started = m->musicStartTime, length = m->musicLength;
        // Time moves in steps of 0.1 s, so a change may be seen up to a step late, hence the
        // tolerance of 0.15. The limit of 30 s leaves room for the longer clip of 24 s.
        ASSERT_TRUE(h().runUntil([&] { return m->musicStartTime > started; }, 30, 0.1));
        EXPECT_NEAR(m->musicStartTime - started, length, 0.15);
    }
    m->musicPrefix = "no_such_music_";
    const float started = m->musicStartTime;
    ASSERT_TRUE(h().runUntil([&] { return m->musicStartTime > started; }, 30, 0.1));
    const float stopped = m->musicStartTime;
    // These 300 steps make 30 s, longer than either clip. A rotation still running would move the
    // start time again, and a retry on each frame would log the message more than once.
    h().runFrames(300, 0.1);
    EXPECT_EQ(logCount("garage: no music clip no_such_music_"), 1);
    EXPECT_FLOAT_EQ(m->musicStartTime, stopped);
}

}  // namespace
}  // namespace garagetest
