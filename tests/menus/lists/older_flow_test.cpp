/*
 * Plays through the car strip and the scene list with simulated taps and drags, and checks
 * movement, hopping, limits and the loads they ask for. The base fixture turns world points into
 * screen touches and remembers where a dragging finger is, so a drag can be started, continued and
 * released in separate calls. Two fixtures on top of it open the scenes "carstrip" and
 * "selectscene" and find the component under test. Some tests then set fields or call methods
 * directly to reach states that touches would reach slowly.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "menus/lists/DragCar.h"
#include "menus/lists/DragCars.h"
#include "menus/lists/MainPanel.h"
#include "menus/lists/SelectScene.h"
#include "platform/device/device.h"
#include "platform/physics/body2d.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

class OlderFlow : public MenuWorld {
   protected:
    // A tap (down, one frame, up) at a world point seen by the main camera.
    void tapAt(const engine::Vec3& world) {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        h().touchDown(0, p.x, p.y);
        h().runFrames(1, kDt);
        h().touchUp(0, p.x, p.y);
        h().runFrames(1, kDt);
    }
    // A drag by dx pixels in steps from a world point, released at the end.
    void dragFrom(const engine::Vec3& world, float dx, int steps = 10) {
        // The world point is converted once, at the start. From there the finger moves in screen
        // pixels, so the drag does not depend on how the scene moves beneath it.
        engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        h().touchDown(0, p.x, p.y);
        h().runFrames(1, kDt);
        for (int i = 0; i < steps; ++i) {
            p.x += dx / steps;
            h().touchMove(0, p.x, p.y);
            h().runFrames(1, kDt);
        }
        // The finger is still down here; held keeps its place for dragOn and releaseDrag.
        held = p;
    }
    // More of the drag under way.
    void dragOn(float dx, int steps) {
        // Goes on from held without a new touch down, so it must follow a dragFrom that has not
        // been released.
        for (int i = 0; i < steps; ++i) {
            held.x += dx / steps;
            h().touchMove(0, held.x, held.y);
            h().runFrames(1, kDt);
        }
    }
    void releaseDrag() {
        h().touchUp(0, held.x, held.y);
        h().runFrames(1, kDt);
    }
    // Keeps the loader busy with a long delayed load.
    void busyLoader() {
        // A failed ASSERT returns from this helper alone, and the test that called it goes on.
        ASSERT_TRUE(
            game::App::Level()->LoadScene("Loading", 30, game::SceneLoadMode::Default, 0, false, false));
    }
    // Last place of the dragging finger, in screen pixels.
    engine::Vec3 held;
};

class CarStrip : public OlderFlow {
   protected:
    void openStrip() {
        // The size of six is checked here because the tests index the cars by fixed numbers.
        open("carstrip");
        h().runFrames(1, kDt);  // start steps
        strip = engine::findFirst<game::DragCars>();
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->Cars.size(), 6u);
    }
    float stripX() const { return strip->transform().position().x; }
    engine::SceneObject* car(size_t i) const { return strip->Cars[i].get(); }
    game::DragCars* strip = nullptr;
};

// left and right are the strip's expected _Left and _Right for one screen aspect.
struct AspectCase {
    const char* name;
    float aspect;
    float left, right;
};

class StripAspects : public CarStrip, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(StripAspects, TheStripSlidesFromRightToLeftOfTheClampedAspect) {
    const AspectCase& c = GetParam();
    // The screen is sized before the scene opens, as the strip works out its bounds when it
    // starts. At a height of 720 the aspect 1.3 gives a width of 936.
    engine::Device::setScreenSize(static_cast<int>(std::lround(720 * c.aspect)), 720);
    openStrip();
    EXPECT_NEAR(strip->_Left, c.left, 0.02f);
    EXPECT_NEAR(strip->_Right, c.right, 0.02f);
    EXPECT_NEAR(stripX(), c.right, 0.2f);  // one frame of sliding at most
    EXPECT_TRUE(strip->isMove);
    // The time of the slide is its length over its speed, with half a second to spare. _Left is
    // the larger x, so the difference is positive: for the square screen 9 - (-20) = 29 units.
    runTo((c.left - c.right) / strip->_Speed + 0.5);
    EXPECT_FALSE(strip->isMove);
    EXPECT_FLOAT_EQ(stripX(), c.left);
    EXPECT_EQ(logCount("scene change refused"), 0);
}

// Aspects 1.0 and 1.3 share one pair of bounds, and 2.2 and 3.0 share another, which shows the
// clamp at both ends.
INSTANTIATE_TEST_SUITE_P(
    , StripAspects,
    ::testing::Values(AspectCase{"Square", 1.0f, 9, -20}, AspectCase{"Narrow", 1.3f, 9, -20},
                      AspectCase{"Wide", 2.2f, 0, -12.8f}, AspectCase{"VeryWide", 3.0f, 0, -12.8f}),
    [](const ::testing::TestParamInfo<AspectCase>& i) { return std::string(i.param.name); });

TEST_F(CarStrip, ABackgroundDragStopsAtTenWithTheCarsLeftBehindAndSpringsBack) {
    openStrip();
    runTo(5);  // slid in from -16.2 to 4.2 (16:9)
    ASSERT_FALSE(strip->isMove);
    const float before = stripX();
    // 600 px in ten steps would carry the strip past its limit; it must stop exactly there, with
    // the cars no longer following.
    dragFrom({0, 4, 0}, 600);  // the sky: the strip's background
    EXPECT_TRUE(strip->isDragging);
    EXPECT_FLOAT_EQ(stripX(), game::DragCars::kDragMax);
    EXPECT_FALSE(strip->carsFollowDrag);
    const float carX = car(0)->transform().position().x;
    dragOn(50, 2);  // further out: the strip rests on the limit, the cars stay
    EXPECT_FLOAT_EQ(stripX(), game::DragCars::kDragMax);
    EXPECT_NEAR(car(0)->transform().position().x, carX, 0.05f);
    releaseDrag();
    EXPECT_FALSE(strip->isDragging);
    // The strip lay at _Left before the drag and returns to that place. After the long drag the
    // other way it returns to _Right, the rest bound on that side.
    runTo(now() + 0.5);
    EXPECT_NEAR(stripX(), before, 1e-3f);

    dragFrom({0, 4, 0}, -2000, 20);
    EXPECT_FLOAT_EQ(stripX(), game::DragCars::kDragMin);
    releaseDrag();
    runTo(now() + 0.5);
    EXPECT_NEAR(stripX(), strip->_Right, 1e-3f);
}

TEST_F(CarStrip, ADragStartedOnACarStopsAtTheRestBoundsAndLeavesHoppingOn) {
    openStrip();
    runTo(5);
    engine::SceneObject* target = car(2);
    // A drag begun on a car is held to the rest bounds _Left and _Right, not to the wider kDragMin
    // and kDragMax, so there is nothing to spring back from. isDragging stays false, which leaves
    // the hopping on.
    dragFrom(target->transform().position(), 400);
    EXPECT_FLOAT_EQ(stripX(), strip->_Left);
    EXPECT_FALSE(strip->isDragging);
    releaseDrag();
    // The car's position is read again because the first drag moved the strip.
    dragFrom(car(2)->transform().position(), -3000, 20);
    EXPECT_FLOAT_EQ(stripX(), strip->_Right);
    EXPECT_FALSE(strip->isDragging);
    releaseDrag();
}

TEST_F(CarStrip, TheFirstHopComesAfterASecondAndAtMostFourFollowHalfASecondApart) {
    openStrip();
    std::vector<double> hops;
    std::vector<float> lastVy(6, 0);
    while (now() < 12) {
        h().runFrames(1, kDt);
        for (size_t i = 0; i < 6; ++i) {
            const float vy = car(i)->get<engine::Body2D>()->velocity().y;
            // Counts the frame in which the upward speed jumps from below 0.5 to above 2.5. In the
            // next frame lastVy is already high, so one hop is counted once.
            if (vy > 2.5f && lastVy[i] < 0.5f) hops.push_back(now());  // up from rest, not a landing
            lastVy[i] = vy;
        }
    }
    ASSERT_GE(hops.size(), 4u);
    EXPECT_NEAR(hops[0], 1.0, 0.05);
    int run = 1;
    for (size_t i = 1; i < hops.size(); ++i) {
        const double gap = hops[i] - hops[i - 1];
        EXPECT_GT(gap, 0.45) << i;  // one car per tick
        // run counts hops in a row that lie about 0.5 s apart. Gaps of 0.5, 0.5, 0.5 and 1.5 give
        // 2, 3, 4 and then 1 again, so a fifth quick hop would break the limit.
        run = gap < 0.55 ? run + 1 : 1;
        EXPECT_LE(run, 4) << "at " << hops[i];
        if (gap >= 0.55) {
            EXPECT_NEAR(gap, 1.5, 0.06) << i;  // after a reset t climbs back to 1.5
        }
    }
}

TEST_F(CarStrip, WithFewerCarsThanHopsACycleSkipsOnceEveryCarHopped) {
    openStrip();
    strip->Cars.resize(3);
    // Cleared so that a hop from the opening frame does not count towards this cycle. The fourth
    // call finds no car left to hop and must return, not search on without end.
    strip->hoppedCars.clear();
    for (int i = 0; i < 4; ++i) strip->HopRandomCar();  // returns although only three can hop
    EXPECT_EQ(strip->hoppedCars.size(), 3u);
    // With no cars at all there is nothing to pick from, and the call must return without marking
    // one.
    strip->Cars.clear();
    strip->hoppedCars.clear();
    strip->HopRandomCar();
    EXPECT_TRUE(strip->hoppedCars.empty());
}

TEST_F(CarStrip, ATapChoosesTheCarAndLoadsTheSceneListOnce) {
    openStrip();
    runTo(2.5);
    engine::SceneObject* chosen = car(1);
    tapAt(chosen->transform().position());
    EXPECT_TRUE(game::DragCar::IsPress);
    EXPECT_EQ(game::App::Data()->currentCarId, chosen->name());
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "selectscene");
    EXPECT_GE(stepTime("wait(0.8)"), 0);
    EXPECT_EQ(playTimes("engine_start_2").size(), 1u);
    // A tap on another car must change neither the load nor the chosen id, since the first choice
    // is already on its way.
    tapAt(car(3)->transform().position());
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(game::App::Data()->currentCarId, chosen->name());
}

TEST_F(CarStrip, ATapTheLoaderRefusesLeavesTheCarChoosable) {
    openStrip();
    runTo(2.5);
    // Emptied so that a car id written by the refused tap would show.
    game::App::Data()->currentCarId = "";
    busyLoader();
    // Forgets what was recorded up to here, with the loader now kept busy by the delayed load.
    loads.clear();
    engine::SceneObject* tapped = car(1);
    tapAt(tapped->transform().position());
    EXPECT_FALSE(game::DragCar::IsPress);
    EXPECT_EQ(game::App::Data()->currentCarId, "");
    game::DragCar* choice = tapped->get<game::DragCar>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->Collider);
    // The collider must stay active, or the next tap would have nothing to hit.
    EXPECT_TRUE(choice->Collider->isActiveSelf());
}

class SceneList : public OlderFlow {
   protected:
    // The two data fields are set before open(), because the panel reads them when it starts. The
    // default for remembered is the point 0, 0.
    void openList(bool afterTitle, engine::Vec2 remembered = {}) {
        game::App::Data()->_isCameraMove = afterTitle;
        game::App::Data()->_CureentPos = remembered;
        open("selectscene");
        h().runFrames(1, kDt);
        panel = engine::findFirst<game::MainPanel>();
        ASSERT_NE(panel, nullptr);
    }
    float panelX() const { return panel->transform().localPosition().x; }
    engine::ui::EventCamera* input() const {
        return engine::Camera::main()->object().get<engine::ui::EventCamera>();
    }
    game::MainPanel* panel = nullptr;
};

// leftX and rightX place the two bound points; expectedX and canDrag are what SetUpPanel must make
// of them.
struct PanelCase {
    const char* name;
    bool afterTitle;
    engine::Vec2 remembered;
    float leftX, rightX;  // local x of the bound points
    float expectedX;
    bool canDrag;
};

class PanelSetUp : public SceneList, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSetUp, PlacesThePanel) {
    const PanelCase& c = GetParam();
    openList(false);
    // Set again after opening, since the panel has already had its first set-up. SetUpPanel is
    // then called by hand with the bounds and data of the case, and it must clear _isCameraMove.
    game::App::Data()->_isCameraMove = c.afterTitle;
    game::App::Data()->_CureentPos = c.remembered;
    panel->_LeftTr->transform().setLocalPosition({c.leftX, 0, 0});
    panel->_RightTr->transform().setLocalPosition({c.rightX, 0, 0});
    panel->SetUpPanel();
    EXPECT_FLOAT_EQ(panelX(), c.expectedX);
    EXPECT_EQ(panel->canDrag, c.canDrag);
    EXPECT_FALSE(game::App::Data()->_isCameraMove);
    EXPECT_GE(logCount("offestLeft"), 1);
    // 1.5 s is longer than a pan after the title takes, so one started by mistake would show.
    runTo(now() + 1.5);  // no pan follows
    EXPECT_FLOAT_EQ(panelX(), c.expectedX);
    EXPECT_TRUE(input()->enabled());
}

// With the left point at -1 and the right at 1, or both at 1, there is no room to move: the panel
// goes to -3.3 and cannot be dragged. With 2 and -2 a remembered 1.5 lies strictly between and is
// kept, while -7 lies outside and gives way to 2.
INSTANTIATE_TEST_SUITE_P(
    , PanelSetUp,
    ::testing::Values(PanelCase{"NoRoomCentres", false, {}, -1, 1, -3.3f, false},
                      PanelCase{"NoRoomAfterTheTitleCentresWithoutPan", true, {}, 1, 1, -3.3f, false},
                      PanelCase{"RememberedInside", false, {1.5f, 0}, 2, -2, 1.5f, true},
                      PanelCase{"RememberedOnTheBoundIsReplaced", false, {2, 0}, 2, -2, 2, true},
                      PanelCase{"RememberedOutsideIsReplaced", false, {-7, 0}, 2, -2, 2, true}),
    [](const ::testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

TEST_F(SceneList, TheFirstVisitAfterTheTitlePansLeftWithTheCameraInputOff) {
    openList(true);
    EXPECT_FALSE(game::App::Data()->_isCameraMove);
    EXPECT_FLOAT_EQ(panelX(), panel->offestRight);
    EXPECT_FALSE(input()->enabled());
    EXPECT_FALSE(panel->canDrag);
    // At 0.45 s the panel has not moved yet, and by 1.1 s it has arrived. Input and dragging stay
    // off until then, so a finger cannot work against the pan.
    runTo(0.45);
    EXPECT_FLOAT_EQ(panelX(), panel->offestRight);
    runTo(1.1);
    EXPECT_FLOAT_EQ(panelX(), panel->offestLeft);
    EXPECT_TRUE(input()->enabled());
    EXPECT_TRUE(panel->canDrag);
    // After the pan the tween must stand at 0.2 s, so later springs do not run at another length.
    EXPECT_FLOAT_EQ(panel->springTween->duration, 0.2f);
}

TEST_F(SceneList, ADragEventMovesAtMostSixTenthsAndAReleaseSpringsBack) {
    openList(false, {0, 0});
    ASSERT_TRUE(panel->canDrag);
    // Six steps of 10 px each. The panel stays inside its bounds, so the release must leave it
    // where it is.
    dragFrom({0, 1.5f, 0}, -60, 6);  // a finger on the board between the buttons
    const float dragged = panelX();
    EXPECT_LT(dragged, -0.5f);
    releaseDrag();
    runTo(now() + 0.5);
    EXPECT_FLOAT_EQ(panelX(), dragged);  // inside the bounds: no spring
    const float x0 = panelX();
    // One event of 80 px is capped at 0.6. The next, of -1 px, takes back 0.3, so from x0 the
    // panel stands at +0.6 and then at +0.3.
    panel->OnPanelDrag(nullptr, {80, 0});
    EXPECT_NEAR(panelX() - x0, 0.6f, 1e-5f);
    panel->OnPanelDrag(nullptr, {-1, 0});
    EXPECT_NEAR(panelX() - x0, 0.3f, 1e-5f);
    // Ten more capped events add 6 units and push the panel past offestLeft, so the release below
    // has something to spring back from.
    for (int i = 0; i < 10; ++i) panel->OnPanelDrag(nullptr, {80, 0});
    EXPECT_GT(panelX(), panel->offestLeft);
    panel->OnPanelPress(nullptr, false);
    runTo(now() + 0.5);
    EXPECT_FLOAT_EQ(panelX(), panel->offestLeft);
    // Disabling the panel stores its position, which the next visit can then use as the remembered
    // one.
    panel->onDisable();
    EXPECT_FLOAT_EQ(game::App::Data()->_CureentPos.x, panel->offestLeft);
}

TEST_F(SceneList, ASceneButtonLoadsItsLevelOnce) {
    openList(false);
    engine::SceneObject* one = engine::findByName("1");
    ASSERT_NE(one, nullptr);
    tapAt(one->transform().position());
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "monsterex1");
    EXPECT_GE(stepTime("wait(0.5)"), 0);
    EXPECT_EQ(playTimes("touch_blinking").size(), 1u);
    // Neither the same button nor another may add a second load once the first tap was accepted.
    tapAt(one->transform().position());
    tapAt(engine::findByName("2")->transform().position());
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(SceneList, AButtonTapTheLoaderRefusesCanBeTriedAgain) {
    openList(false);
    busyLoader();
    tapAt(engine::findByName("2")->transform().position());
    // isClick must be false after the refusal, or it would block the next tap.
    EXPECT_FALSE(panel->isClick);
}

}  // namespace
}  // namespace menutest
