/*
 * Drives the garage scene with simulated touches and direct calls on its level manager, steps time
 * in fixed 1/60 s frames, and reads the result from the manager's fields, the stored ids and the
 * scene loader. What the scene takes in while it opens, such as stored ids or running activities,
 * is set up before open(), which waits for the driver row. From there a test moves on by taps or
 * by setting the state directly. Four tables feed the parameterised tests; the one for edge alphas
 * calls a free function and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/data/GameData.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/ButtonTrigger.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/DragPanel.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/garage/Panel_SelectCar.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "tests/menus/garage/garage_world.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace garagetest {
namespace {

TEST_F(GarageTest, AChildPicksADriverAndACarAndStartsTheGame) {
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    game::MgrData* data = game::App::Data();
    EXPECT_EQ(data->driverName, "driver1");
    ASSERT_NE(m->curGoCar.get(), nullptr);
    ASSERT_NE(m->curGoDriver.get(), nullptr);

    // A visible driver: selected when the shrink ends, not at the release.
    game::Button_SelectDriver* pick = nullptr;
    // There is no break, so the last match wins. Driver 0 is left out so that the pick differs
    // from the starting choice; otherwise the name would not change and the checks would prove
    // nothing. The limit of 1.5 on x keeps to buttons near the middle of the screen, where a touch
    // can reach them.
    for (const auto& ref : m->driverButtons)
        if (game::Button_SelectDriver* d = ref.get())
            if (d->driverId != 0 && std::abs(d->transform().position().x) < 1.5f) pick = d;
    ASSERT_NE(pick, nullptr);
    engine::Vec2 at = screenOf(pick->object());
    h().touchDown(1, at.x, at.y);
    h().runFrames(1, kDt);
    h().touchUp(1, at.x, at.y);
    h().runFrames(1, kDt);
    // Two frames after the touch began the old name must still stand. The 18 frames that follow
    // (0.3 s at 1/60 s) are enough for the shrink to end and the choice to be stored.
    EXPECT_EQ(data->driverName, "driver1") << "selected before the shrink ended";
    frames(0.3);
    EXPECT_EQ(data->driverName, pick->driverName);
    // rfind with start 0 can match at position 0 alone, so this is a starts-with test: the model's
    // name may carry a suffix after "choosecar".
    EXPECT_EQ(m->curGoDriver->name().rfind(pick->driverName + "choosecar", 0), 0u);

    // The next button leads into the rooms; the first visit glides the strip 10 to the right.
    frames(0.3);
    // Read before the tap, because the glide is checked as a difference from this value.
    const float stripX = m->trans_DragTarget->transform().position().x;
    ASSERT_NE(nextButton(), nullptr);
    tap(*nextButton());
    // The tap leads to changePanel first. chooseCar follows when the glide is over, so the strip's
    // position is read after the wait.
    EXPECT_EQ(m->curState, SelectCarState::changePanel);
    waitFor(m, SelectCarState::chooseCar, 4);
    EXPECT_NEAR(m->trans_DragTarget->transform().position().x, stripX + 10, 1e-3);
    EXPECT_FALSE(data->isFirstChooseCar);

    // A car of another room: the room slides in with the model and the driver seated.
    game::ButtonBase_SelectCar* car = nullptr;
    // Looks for a button whose room differs from the current one, so the tap must change the room
    // as well as the car. The bound of 6 on x keeps the button within reach of a touch.
    for (game::ButtonBase_SelectCar* b : engine::findAll<game::ButtonBase_SelectCar>())
        if (b->roomId != m->curRoomIndex && std::abs(b->transform().position().x) < 6) car = b;
    ASSERT_NE(car, nullptr);
    tap(car->object());
    // 12 frames in, the slide must still be under way; the wait below then gives it up to 1 s to
    // finish.
    frames(0.2);
    EXPECT_EQ(m->curState, SelectCarState::changePanel_LeftRight);
    waitFor(m, SelectCarState::chooseCar, 1);
    EXPECT_EQ(m->curRoomIndex, car->roomId);
    EXPECT_EQ(data->carName, car->carName);
    engine::SceneObject* model = m->curGoCar.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name().rfind(car->carName + "choosecar", 0), 0u);
    game::Panel_SelectCar* panel = m->_panels[static_cast<size_t>(car->roomId)].get();
    // The car hangs under the carParent of its own room's panel, so it moves with the room. The
    // driver hangs under the car's driverPos, which means that a change of car has to seat the
    // driver again.
    EXPECT_EQ(model->transform().parent(), &panel->carParent->transform());
    ASSERT_NE(m->curGoDriver.get(), nullptr);
    EXPECT_EQ(m->curGoDriver->transform().parent(), &m->curSelectCar->driverPos->transform());

    // Start: the map is asked for with the loader's 0.8 s wait, and the choice is stored.
    std::vector<std::string> steps;
    // Set before the tap so that the first step of the load is caught. The lambda holds a
    // reference to the local steps, so it must be taken off before steps goes out of scope.
    game::App::Level()->SetStepObserver([&steps](const std::string& s, double) { steps.push_back(s); });
    frames(0.3);
    tap(*nextButton());
    EXPECT_EQ(m->curState, SelectCarState::changeLevel);
    EXPECT_EQ(game::App::Level()->targetScene, "selectscenenew");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "wait(0.8)");
    // Both ids must be stored by the time the tap returns, while the loader is still in its 0.8 s
    // wait.
    EXPECT_EQ(game::GameData::GetRoomId(), car->roomId);
    EXPECT_EQ(game::GameData::GetButtonId(), car->buttonId);
    // Copied before the race is loaded, so the checks after it do not read car and pick when their
    // scene may be gone.
    const std::string carName = car->carName, driverName = pick->driverName;

    // The race seats that car and driver.
    game::App::Level()->SetStepObserver({});
    // The race scene is loaded directly instead of waiting for the loader, so what links the two
    // scenes here is the data that the garage stored.
    engine::LoadOp op = engine::Scenes::load("level_flat");
    h().runFrames(2, kDt);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    game::CarParent* player = game::RaceCars::playerCar.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->object().name().rfind(carName, 0), 0u) << player->object().name();
    EXPECT_EQ(data->driverName, driverName);
}

// Sets three transitional states by hand and calls the four operations that would leave or advance
// the garage. They must return with the state unchanged and no load begun; otherwise a tap during
// a slide or a scene change could start a second one.
TEST_F(GarageTest, OperationsOutsideTheirStatesDoNothing) {
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    for (SelectCarState state :
         {SelectCarState::changePanel, SelectCarState::changeLevel, SelectCarState::changePanel_LeftRight}) {
        m->SetState(state);
        m->EnterChooseCar();
        m->StartGame();
        m->Func_EnterSelectDriver();
        m->ReturnToTitle();
        EXPECT_EQ(m->curState, state);
        EXPECT_FALSE(game::App::Level()->isLoading);
    }
    // The back key in a state that does nothing keeps the garage's own entry for the next one.
    m->SetState(SelectCarState::changePanel_LeftRight);
    game::QuitApp* quit = m->_quitApp.get();
    ASSERT_NE(quit, nullptr);
    // Emptied first, so the single entry found afterwards was put there by OnBackKey. Without it
    // the next press of the back key would find no handler of the garage.
    quit->_QuitEventLists.clear();
    m->OnBackKey();
    ASSERT_EQ(quit->_QuitEventLists.size(), 1u);
    EXPECT_EQ(quit->_QuitEventLists.back().go.get(), &m->object());
    // In the driver row it leaves for the title once.
    m->SetState(SelectCarState::chooseDriver);
    m->ifCanDrag = true;
    // Runs the registered action itself instead of calling OnBackKey, which shows that the entry
    // put back above still leads to the garage's own handling.
    quit->_QuitEventLists.back().action();
    EXPECT_EQ(m->curState, SelectCarState::changeLevel);
    EXPECT_EQ(game::App::Level()->targetScene, "title");
}

// room, driver and button are stored before the scene opens. The want fields are what the manager
// must hold afterwards, and lines is the number of out-of-range lines that must be logged.
struct StoredCase {
    const char* name;
    int room, driver, button;
    int wantRoom, wantDriver, wantButton, lines;
};

class StoredIds : public GarageTest, public ::testing::WithParamInterface<StoredCase> {};

// The ids are stored first because the manager picks them up as the scene opens. They are judged
// one by one: a bad button does not reset a good room or driver.
TEST_P(StoredIds, StoredIdsOutOfRangeBecomeZeroWithALine) {
    const StoredCase& c = GetParam();
    game::GameData::SaveDriver("driver1", c.driver);
    game::GameData::SaveCarButton(c.button, c.room);
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->curRoomIndex, c.wantRoom);
    ASSERT_NE(m->_curButton.get(), nullptr);
    EXPECT_EQ(m->_curButton->driverId, c.wantDriver);
    ASSERT_NE(m->curButton.get(), nullptr);
    EXPECT_EQ(m->curButton->buttonId, c.wantButton);
    EXPECT_EQ(logCount("out of range, using 0"), c.lines);
    EXPECT_EQ(m->trans_DragTarget->transform().position().y, 0);
}

// AllOut has three bad ids and so logs three lines. Driver 18 outside Halloween falls back to 0
// without a line. Button 12 is too high for room 5, so the button becomes 0 with one line, while
// room 5 and driver 2 are kept.
INSTANTIATE_TEST_SUITE_P(Garage, StoredIds,
                         ::testing::Values(StoredCase{"InRange", 3, 5, 4, 3, 5, 4, 0},
                                           StoredCase{"AllOut", 9, 40, 30, 0, 0, 0, 3},
                                           StoredCase{"HalloweenDriverOutOfSeason", 7, 18, 8, 7, 0, 8, 0},
                                           StoredCase{"ButtonPastAOneRowRoom", 5, 2, 12, 5, 2, 0, 1}),
                         [](const ::testing::TestParamInfo<StoredCase>& i) {
                             // gtest makes this part of the test's name, so a case name must be
                             // unique in its table and free of spaces and punctuation.
                             return std::string(i.param.name);
                         });

TEST_F(GarageTest, TheFirstHalloweenVisitSeatsDriver18AndTheRowEndsAt35) {
    game::AppleActionData halloween;
    halloween.actionName = "Action_halloween";
    // Assigning replaces the whole list, so Halloween is the one activity running when the scene
    // opens.
    game::App::Activities()->runningActivities = {halloween};
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->halloweenActive);
    EXPECT_FALSE(m->xmasActive);
    ASSERT_NE(m->_curButton.get(), nullptr);
    EXPECT_EQ(m->_curButton->driverId, 18);
    // The visit itself clears the first-in-Halloween mark, which is why it is read after open()
    // and must be false by then.
    EXPECT_FALSE(game::GameData::IsFirstInHalloween());
    EXPECT_NEAR(m->dragButtonPanel_SelectDriver->transform().localPosition().x, 3.5f, 1e-3);
    // Button 19 now stands first in the row, button 0 in the seasonal segment.
    EXPECT_EQ(m->driverButtons[0]->transform().parent(), &m->m_buttonTriggerHalloween->transform());
}

// from is the stored room that the garage opens in, to is the room asked for, and fromRight is the
// side on which that room must enter.
struct SlideCase {
    const char* name;
    int from, to;
    bool fromRight;
};

class Slides : public GarageTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, ARoomWithoutAPreviousButtonComesFromTheNearerSide) {
    const SlideCase& c = GetParam();
    game::GameData::SaveCarButton(0, c.from);
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->curRoomIndex, c.from);
    // Puts the manager straight into chooseCar, which skips the glide from the driver row to the
    // rooms.
    m->SetState(SelectCarState::chooseCar);
    // The null button means there is no previous button to tell the side, so the two room indices
    // have to decide it.
    m->ChangeRoom(c.to, nullptr, SelectCarState::chooseCar);
    // Read before a frame has run, so x is the starting place of the incoming room and not a point
    // on its way.
    const float x = m->_rooms[static_cast<size_t>(c.to)]->transform().position().x;
    EXPECT_NEAR(x, c.fromRight ? 34.98f : -34.98f, 1e-3);
    // The incoming room must have its backdrops as the slide starts. After 30 frames the old room
    // must have given up its own and be inactive, while the new one rests at x 0.
    EXPECT_FALSE(m->_panels[static_cast<size_t>(c.to)]->BackdropsEmpty());
    frames(0.5);
    EXPECT_EQ(m->curState, SelectCarState::chooseCar);
    EXPECT_TRUE(m->_panels[static_cast<size_t>(c.from)]->BackdropsEmpty());
    EXPECT_FALSE(m->_rooms[static_cast<size_t>(c.from)]->isActiveSelf());
    EXPECT_NEAR(m->_rooms[static_cast<size_t>(c.to)]->transform().position().x, 0, 1e-3);
    EXPECT_FLOAT_EQ(m->m_moveLength, 0);
}

INSTANTIATE_TEST_SUITE_P(Garage, Slides,
                         ::testing::Values(SlideCase{"LastToFirstFromTheRight", 7, 0, true},
                                           SlideCase{"OneUpFromTheRight", 2, 3, true},
                                           SlideCase{"FirstToLastFromTheLeft", 0, 7, false},
                                           SlideCase{"OneDownFromTheLeft", 4, 3, false}),
                         [](const ::testing::TestParamInfo<SlideCase>& i) {
                             return std::string(i.param.name);
                         });

// x is the position tested, distance is the length over which the alpha falls from 1 to 0, and
// want is the result.
struct AlphaCase {
    const char* name;
    float x, distance, want;
};

class EdgeAlphas : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(EdgeAlphas, AlphaFollowsTheDistanceBeyondTheNearerMarker) {
    const AlphaCase& c = GetParam();
    EXPECT_FLOAT_EQ(game::EdgeAlpha(c.x, -8, 8, c.distance), c.want);
}

// Beyond a marker the alpha is 1 minus the excess divided by distance. At x -9 the excess is 1, so
// 1 - 1/2 = 0.5; at 12 it is 4, so 1 - 4/2 = -1, and the value is not clamped at 0. A distance of
// 0 must not be divided by: inside gives 1, beyond gives 0.
INSTANTIATE_TEST_SUITE_P(
    Garage, EdgeAlphas,
    ::testing::Values(AlphaCase{"OnTheLeftMarker", -8, 2, 1}, AlphaCase{"Inside", 3, 2, 1},
                      AlphaCase{"AtDistanceRight", 10, 2, 0}, AlphaCase{"HalfwayLeft", -9, 2, 0.5f},
                      AlphaCase{"BeyondIsNegative", 12, 2, -1}, AlphaCase{"NoDistanceInside", 0, 0, 1},
                      AlphaCase{"NoDistanceBeyond", 9, 0, 0}),
    [](const ::testing::TestParamInfo<AlphaCase>& i) { return std::string(i.param.name); });

struct FlingCase {
    const char* name;
    bool rooms;      // the car strip, else the driver row
    float stepPx;    // each of the five drag steps
    int holdFrames;  // frames between the last step and the release
    bool glides;
};

class Flings : public GarageTest, public ::testing::WithParamInterface<FlingCase> {};

// Drags the driver row or the car strip in five equal steps, releases, and compares the resting
// place with the point of release, plus the curve's distance when a glide is due.
TEST_P(Flings, OnlyAQuickLongLastStepGlidesByTheCurve) {
    const FlingCase& c = GetParam();
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    // The strip of rooms is dragged in chooseCar, so its cases go through the next button and its
    // glide first.
    if (c.rooms) {
        tap(*nextButton());
        waitFor(m, SelectCarState::chooseCar, 4);
    }
    engine::SceneObject* target = c.rooms ? m->trans_DragTarget.get() : m->dragButtonPanel_SelectDriver.get();
    ASSERT_NE(target, nullptr);
    // An empty spot of the drag surface (screen y from the bottom): above the rooms' buttons, below the
    // driver row.
    float x = 640, y = c.rooms ? 570.f : 340.f;
    const float start = target->transform().position().x;
    h().touchDown(1, x, y);
    h().runFrames(1, kDt);
    // Proves that the touch landed on the drag panel. On a button, the rest of the test would
    // measure a press and not a drag.
    EXPECT_EQ(m->m_curPressDownButton.get(), &m->dragPanel->object());
    for (int i = 0; i < 5; ++i) {
        x += c.stepPx;
        h().touchMove(1, x, y);
        h().runFrames(1, kDt);
    }
    // With 0 hold frames the last step is still fresh at the release. Four frames are about 0.067
    // s, long enough for it to count as old.
    h().runFrames(c.holdFrames, kDt);
    const float released = target->transform().position().x;
    // Without this check a target that did not move at all would pass the cases that expect no
    // glide.
    EXPECT_GT(std::abs(released - start), 0.5f) << "the drag did not move it";
    if (c.rooms) {
        EXPECT_NEAR(m->m_moveLength, released - start, 1e-3);
    }
    h().touchUp(1, x, y);
    frames(0.6);
    // The panel's own record of the last step goes through the curve that the manager holds, so
    // the expected place follows the curve and not a fixed number. The sign is taken off for the
    // curve and put back after it: a negative dx gives released - curve(|dx|).
    const float dx = m->dragPanel->lastDragDx;
    const float want =
        c.glides ? released + (dx > 0 ? 1.f : -1.f) * m->m_curveInertance(std::abs(dx)) : released;
    EXPECT_NEAR(target->transform().position().x, want, 1e-3);
}

// Steps of 60 px glide when released at once. The same steps held for 4 frames do not, and neither
// do steps of 30 px, so both the age and the length of the last step count.
INSTANTIATE_TEST_SUITE_P(Garage, Flings,
                         ::testing::Values(FlingCase{"RowFlick", false, 60, 0, true},
                                           FlingCase{"RowReleasedLate", false, 60, 4, false},
                                           FlingCase{"RowShortLastStep", false, 30, 0, false},
                                           FlingCase{"StripFlickLeft", true, -60, 0, true},
                                           FlingCase{"StripReleasedLate", true, -60, 4, false}),
                         [](const ::testing::TestParamInfo<FlingCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(GarageTest, BothSeasonsStandOnceInTheRingWithNoTwoDriversOnOneSpot) {
    game::AppleActionData halloween, xmas;
    halloween.actionName = "Action_halloween";
    xmas.actionName = "Action_Xmas";
    game::App::Activities()->runningActivities = {halloween, xmas};
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->halloweenActive && m->xmasActive);
    EXPECT_NEAR(m->dragButtonPanel_SelectDriver->transform().localPosition().x, 3.5f, 1e-3);
    // Walk the ring from the first link: every link once, back at the start after five.
    std::vector<game::ButtonTrigger*> ring;
    game::ButtonTrigger* first = m->m_driverTriggers.front().get();
    // Stops on reaching the first link again or after ten links, so a chain that loops without
    // passing the first link cannot hang the test; it fails on the size instead.
    for (game::ButtonTrigger* t = first; t && ring.size() < 10; t = t->m_nextButtonTrigger.get()) {
        if (!ring.empty() && t == first) break;
        ring.push_back(t);
    }
    ASSERT_EQ(ring.size(), 5u);
    // Checks the links backwards as well: the link after i must name i as its previous one. The
    // modulo closes the ring, so for i = 4 it is link 0 that must point back to link 4.
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_EQ(ring[(i + 1) % ring.size()]->m_preButtonTrigger.get(), ring[i]) << "link " << i;
    std::vector<float> xs;
    for (const auto& ref : m->driverButtons) xs.push_back(ref->transform().position().x);
    // Compares each pair once. Segments laid over each other would put two buttons at about the
    // same x, hence the required gap of more than 0.5.
    for (size_t i = 0; i < xs.size(); ++i)
        for (size_t j = i + 1; j < xs.size(); ++j)
            EXPECT_GT(std::abs(xs[i] - xs[j]), 0.5f) << "drivers " << i << " and " << j << " on one spot";
}

TEST_F(GarageTest, AMissingModelKeepsTheCarAndTheSeatedDriver) {
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    // The pointers and the seat are taken before the failed change, so the checks below compare
    // the very same objects and not just their names.
    engine::SceneObject* car = m->curGoCar.get();
    engine::SceneObject* driver = m->curGoDriver.get();
    ASSERT_TRUE(car && driver);
    engine::Transform* seat = driver->transform().parent();
    // The button's name and the argument both name the unknown car, so neither can lead to a model
    // that exists.
    m->curButton->carName = "nosuchcar";
    m->ChangeCar("nosuchcar");
    frames(0.2);
    // The message joins the car name and "choosecar", and it must come once although 12 frames
    // run.
    EXPECT_EQ(logCount("garage: no model nosuchcarchoosecar"), 1);
    EXPECT_EQ(m->curGoCar.get(), car);
    EXPECT_TRUE(car->isActiveSelf());
    EXPECT_EQ(driver->transform().parent(), seat);
}

TEST_F(GarageTest, ASlideDuringASlideEndsTheFirstThenRunsTheSecond) {
    game::GameData::SaveCarButton(0, 2);
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    m->SetState(SelectCarState::chooseCar);
    m->ChangeRoom(3, nullptr, SelectCarState::chooseCar);
    // 6 frames are too few for the slide to end, so the next call meets it under way. The line
    // logged about that must appear once.
    frames(0.1);
    m->ChangeRoom(4, nullptr, SelectCarState::chooseCar);
    EXPECT_EQ(logCount("换房间没结束就开始了下一次"), 1);
    frames(0.6);
    EXPECT_EQ(m->curState, SelectCarState::chooseCar);
    EXPECT_EQ(m->curRoomIndex, 4);
    EXPECT_TRUE(m->_rooms[4]->isActiveSelf());
    EXPECT_NEAR(m->_rooms[4]->transform().position().x, 0, 1e-3);
    // Room 2 was left by the first slide and room 3 by the second. Cutting the first slide short
    // must still switch room 2 off, or it would stay active with its backdrops.
    for (int room : {2, 3}) {
        EXPECT_FALSE(m->_rooms[static_cast<size_t>(room)]->isActiveSelf()) << room;
        EXPECT_TRUE(m->_panels[static_cast<size_t>(room)]->BackdropsEmpty()) << room;
    }
}

TEST_F(GarageTest, RoomsDrawUnderTheCarButtonsAndTheNextButton) {
    // The layer table is read from the project's file before the scene opens, because the checks
    // compare layers by their index in it.
    ASSERT_TRUE(engine::SortingLayers::current().loadFile(std::string(RACE_CONTENT_DIR) +
                                                          "/project/sorting_layers.json"));
    LevelManager_SelectCar* m = open();
    ASSERT_NE(m, nullptr);
    const int background = engine::SortingLayers::current().indexOf("Background");
    // For a room the layer that counts is that of its SortingGroup. The buttons are compared by
    // their own sprites, which need a higher index to be drawn over it.
    for (const auto& room : m->_rooms) {
        engine::SortingGroup* group = room->get<engine::SortingGroup>();
        ASSERT_NE(group, nullptr) << room->name();
        EXPECT_EQ(group->sortingLayerIndex(), background) << room->name();
    }
    for (game::ButtonBase_SelectCar* b : engine::findAll<game::ButtonBase_SelectCar>())
        for (const auto& sprite : b->sprites)
            EXPECT_GT(sprite->sortingLayerIndex(), background) << b->carName;
    for (engine::SpriteRenderer* r : nextButton()->getAllInChildren<engine::SpriteRenderer>(true))
        EXPECT_GT(r->sortingLayerIndex(), background);
}

}  // namespace
}  // namespace garagetest
