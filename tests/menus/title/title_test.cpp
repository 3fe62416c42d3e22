/*
 * Drives the title scene through simulated frames and checks what a player would see: the cars on
 * the looping road, the start button, the logo of the chosen language and the clouds. The road,
 * button and logo tests open the real scene, let its start steps run, and then read the live
 * objects and the records kept by the fixture (scene loads, sound plays, log lines). The two cloud
 * tests build their own objects instead and open no scene. State set up before open(), such as the
 * language, must be in place before the start steps read it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "menus/title/StartButtonClick.h"
#include "menus/title/TitleCloud.h"
#include "menus/title/TitleManager.h"
#include "menus/title/TruckCloudMove.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/physics/fixed_joint.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/menus/menu_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"

namespace menutest {
namespace {

// Cuts the name at the first "(Clone)", so a spawned "tolvetechnology5(Clone)" compares equal to
// "tolvetechnology5". A name without the suffix comes back unchanged.
std::string CarId(const engine::SceneObject& car) {
    std::string name = car.name();
    if (auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

// The seated driver's name (without "(Clone)"), or "" when the car has none welded to its seat.
template <class Car>
std::string SeatedDriver(const Car& car) {
    engine::SceneObject* seat = car.driverParent.get();
    engine::FixedJoint* joint = car.fixedJoint.get();
    // The null tests come first because the later ones dereference both pointers. A disabled joint
    // counts as no driver even when a child still sits under the seat.
    if (!seat || !joint || !joint->enabled() || seat->transform().childCount() == 0) return "";
    return CarId(seat->transform().child(0)->object());
}

class TitleRun : public MenuWorld {
   protected:
    // Searches the world anew at each call, so it is of use only after open() has brought the
    // scene's manager in.
    game::TitleManager* manager() { return engine::findFirst<game::TitleManager>(); }
};

TEST_F(TitleRun, ThreeCarsDriveTheEndlessRoadForTwoMinutes) {
    open("title");
    h().runFrames(1, kDt);  // the scene's start steps
    game::TitleManager* title = manager();
    ASSERT_NE(title, nullptr);
    game::CarParent* player = title->playerCar.get();
    game::AutoCar* boss = title->car_boss.get();
    game::AutoCar* soldier = title->car_soldier.get();
    // Fatal, since the code below dereferences all three cars.
    ASSERT_TRUE(player && boss && soldier);

    const std::string playerId = CarId(player->object());
    const std::string bossId = CarId(boss->object());
    const std::string soldierId = CarId(soldier->object());
    EXPECT_EQ(playerId, "tolvetechnology5");
    ASSERT_TRUE(bossId.ends_with("autocar") && soldierId.ends_with("autocar"));
    // Drops the 7 characters of "autocar" to leave the bare car id. The ASSERT above makes sure
    // the suffix is there, so the subtraction can't wrap below zero.
    const std::string b = bossId.substr(0, bossId.size() - 7), s = soldierId.substr(0, soldierId.size() - 7);
    EXPECT_NE(b, s);
    // No car may repeat another's model. A substring search is stricter than inequality: an id
    // that merely extends another one fails too. The rivals are compared in both directions, as
    // either id could be the longer.
    for (const auto& [x, y] : {std::pair{b, playerId}, {s, playerId}, {s, b}, {b, s}})
        EXPECT_EQ(x.find(y), std::string::npos) << x << " holds " << y;

    // The two rivals need different orders, so that one is drawn over the other consistently when
    // they overlap.
    EXPECT_EQ(boss->object().getInChildren<engine::SortingGroup>()->sortingOrder, 29);
    EXPECT_EQ(soldier->object().getInChildren<engine::SortingGroup>()->sortingOrder, 28);
    EXPECT_FLOAT_EQ(boss->dis_Behind, -25);
    EXPECT_FLOAT_EQ(boss->dis_InFront, 20);
    EXPECT_FLOAT_EQ(boss->timer_Behind, 3);
    EXPECT_FLOAT_EQ(boss->timer_InFront, 3);
    EXPECT_FLOAT_EQ(soldier->dis_Behind, -40);
    EXPECT_FLOAT_EQ(soldier->dis_InFront, 30);
    EXPECT_FLOAT_EQ(soldier->timer_Behind, 4.5f);
    EXPECT_FLOAT_EQ(soldier->timer_InFront, 4);
    EXPECT_TRUE(player->isInTitle && boss->isInTitle && soldier->isInTitle);
    EXPECT_FLOAT_EQ(player->MaxSpeed, 10);
    EXPECT_EQ(player->carmovestate, game::CarMoveState::AutoMove);

    EXPECT_EQ(SeatedDriver(*player), "driver1");
    const std::string bossDriver = SeatedDriver(*boss);
    ASSERT_TRUE(bossDriver.starts_with("driverboss")) << bossDriver;
    // "driverboss" has 10 characters, so "driverboss7" gives "7" and n = 7. A name with no digits
    // after the prefix makes std::stoi throw, which fails the test as well.
    const int n = std::stoi(bossDriver.substr(10));
    EXPECT_TRUE(n >= 1 && n <= 10) << n;
    EXPECT_EQ(SeatedDriver(*soldier), "driversoldier");
    // The log holds the full object name, so this uses name() and not the shortened CarId. A count
    // of exactly 1 also catches a rival that was started twice.
    EXPECT_EQ(logCount("AutoGo:" + boss->object().name()), 1);
    EXPECT_EQ(logCount("AutoGo:" + soldier->object().name()), 1);
    EXPECT_EQ(logCount("bossName:  " + bossDriver), 1);
    for (const char* part : {"FloatingObject"})
        for (engine::SceneObject* car : {&player->object(), &boss->object(), &soldier->object()})
            for (auto& c : car->components()) EXPECT_NE(c->typeName(), part) << car->name();

    engine::SceneObject* left = title->trans_Left.get();
    engine::SceneObject* right = title->trans_Right.get();
    // Positions after the first frame are the baseline; a segment that hopped is recognised by its
    // x differing from the stored one.
    float lastLeft = left->transform().position().x, lastRight = right->transform().position().x;
    int moves = 0;
    // Starts far above any height on the road, so the first frame's sample replaces it.
    float lowest = 1e9f;
    bool ySmoothChecked = false;
    while (now() < 120) {
        h().runFrames(1, kDt);
        for (engine::SceneObject* seg : {left, right}) {
            // A reference, so that the assignment to last below updates the baseline of the
            // segment being looked at. A copy would count the same hop again in every later frame.
            float& last = seg == left ? lastLeft : lastRight;
            const engine::Vec3 p = seg->transform().position();
            // Exact comparison works because a segment stands still between hops.
            if (p.x != last) {
                ++moves;
                // A hop carries the rear segment over the front one. With segments 337.5 apart
                // that is 2 * 337.5 = 675, always forward.
                EXPECT_NEAR(p.x - last, 675, 1e-3);
                EXPECT_EQ(p.y, 0);
                EXPECT_EQ(p.z, 0);
                last = p.x;
            }
        }
        // Sampled in every frame, because a car that drops through a gap while a segment moves
        // might be put back on the road before the end.
        for (engine::SceneObject* car : {&player->object(), &boss->object(), &soldier->object()})
            lowest = std::min(lowest, car->transform().position().y);
        // Checked once, in the first frame at or after 5 s, so the camera has had time to settle
        // into its title value.
        if (!ySmoothChecked && now() >= 5.0) {
            EXPECT_NEAR(title->cameraFollow->YSmooth, 1, 1e-4);
            ySmoothChecked = true;
        }
    }
    // Two hops mean that both the first move and a later one worked; a road that moves once and
    // then stops would let the cars run off its end.
    EXPECT_GE(moves, 2);
    EXPECT_GT(lowest, -5);
    EXPECT_GT(player->object().transform().position().x, 600);
}

TEST_F(TitleRun, OneStartTapLeavesForTheGarageAndASecondDoesNothing) {
    open("title");
    runTo(1.5);
    game::StartButtonClick* start = engine::findFirst<game::StartButtonClick>();
    ASSERT_NE(start, nullptr);
    engine::Camera* ui = nullptr;
    // Picks the camera whose object is on layer 5, since the button's screen position depends on
    // the camera that draws it. If several match, the last one wins.
    for (engine::Camera* c : engine::Camera::all())
        if (c->object().layer() == 5) ui = c;
    ASSERT_NE(ui, nullptr);
    const engine::Vec3 at = ui->worldToScreenPoint(start->object().transform().position());
    // Press and release get a frame each, so that the input code sees two separate changes. The
    // position is taken once, before the tap.
    auto tap = [&] {
        h().touchDown(0, at.x, at.y);
        h().runFrames(1, kDt);
        h().touchUp(0, at.x, at.y);
        h().runFrames(1, kDt);
    };
    tap();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "selectcarnew2");
    EXPECT_GE(stepTime("wait(0.5)"), 0);
    EXPECT_TRUE(game::App::Data()->_isCameraMove);
    EXPECT_EQ(playTimes("play_press_truckstart").size(), 1u);
    // Calls the handler directly instead of tapping, so the repeat is ignored by the click logic
    // itself and not because the touch failed to reach the button.
    start->onClick();
    h().runFrames(2, kDt);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(playTimes("play_press_truckstart").size(), 1u);
    // runUntil is given a limit and its result isn't used here, so the comparison after it is what
    // fails when the garage never opens.
    h().runUntil([] { return engine::Scenes::activeSceneName() == "selectcarnew2"; }, 10, kDt);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "selectcarnew2");
}

// A refused load must leave no trace: had the click set isClicked or the camera flag before asking
// the loader, the button would stay dead after the loader became free. The second onClick shows
// that the same button still works.
TEST_F(TitleRun, AStartTapTheLoaderRefusesLeavesTheButtonReady) {
    open("title");
    runTo(1.5);
    game::StartButtonClick* start = engine::findFirst<game::StartButtonClick>();
    // Makes the loader look busy, so that it turns the request down.
    game::App::Level()->isLoading = true;
    start->onClick();
    EXPECT_FALSE(start->isClicked);
    EXPECT_FALSE(game::App::Data()->_isCameraMove);
    game::App::Level()->ClearLoadingFlag();
    start->onClick();
    EXPECT_TRUE(start->isClicked);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "selectcarnew2");
}

// One language and the logo it should bring. The name becomes the suffix of the generated test, so
// it must be unique and alphanumeric, as GoogleTest requires.
struct LogoCase {
    const char* name;
    game::LanguageType language;
    bool chinese;
};

class TitleLogo : public TitleRun, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(TitleLogo, ShowsTheLogoOfTheLanguageWithItsVoice) {
    game::MgrLanguage* language = game::App::Language();
    // Set before open(), because the button picks its logo while the scene starts; a later change
    // would not reach it.
    language->type = game::LanguageSource::Player;
    language->selectLanguage = -1;
    language->languageType = GetParam().language;
    open("title");
    runTo(0.5);
    game::StartButtonClick* start = engine::findFirst<game::StartButtonClick>();
    ASSERT_NE(start, nullptr);
    const bool chinese = GetParam().chinese;
    EXPECT_EQ(start->ChineseTitle->isActiveSelf(), chinese);
    EXPECT_EQ(start->EnglishTitle->isActiveSelf(), !chinese);
    // Exactly one of the two voices plays, once, and the music plays whatever the language.
    EXPECT_EQ(playTimes("anm_title_cn").size(), chinese ? 1u : 0u);
    EXPECT_EQ(playTimes("anm_title_en").size(), chinese ? 0u : 1u);
    EXPECT_EQ(playTimes("bgm_title").size(), 1u);
    // Only the skeleton of the visible logo is followed, since the other title object is inactive.
    engine::SkeletonAnimation* shown =
        chinese ? start->skeleton_Chinese.get() : start->skeleton_English.get();
    runTo(2.0);  // past the 1.5 s "intro"
    // Track 0 must have moved on from the intro by itself to a looping idle; without the loop the
    // logo would freeze after one pass.
    EXPECT_EQ(shown->state()->getCurrent(0).animationName(), "idle");
    EXPECT_TRUE(shown->state()->getCurrent(0).loop());
}

// Traditional Chinese expects the English logo: only the LanguageType::Chinese value selects the
// Chinese one.
INSTANTIATE_TEST_SUITE_P(Languages, TitleLogo,
                         ::testing::Values(LogoCase{"Chinese", game::LanguageType::Chinese, true},
                                           LogoCase{"ChineseTraditional",
                                                    game::LanguageType::ChineseTraditional, false},
                                           LogoCase{"English", game::LanguageType::English, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cloud's home is x = 2. Its first frame shifts it by 5 to 10 to either side, and from then on
// it sways between that point and home. A start at 9 gives the range 2 to 9, a start at -5 gives
// -5 to 2.
TEST_F(TitleRun, SwayingCloudsStayBetweenHomeAndOneSide) {
    engine::SceneObject* cloud = engine::createObject("Cloud");
    cloud->transform().setLocalPosition({2, 3, 0});
    cloud->add<game::TitleCloud>();
    h().runFrames(1, kDt);
    // Read after one frame, as the random shift is applied by then. The small tolerances below
    // absorb float rounding at the limits.
    const float start = cloud->transform().localPosition().x;
    const float offset = start - 2;
    EXPECT_GE(std::abs(offset), 5 - 1e-3);
    EXPECT_LE(std::abs(offset), 10 + 1e-3);
    float lo = start, hi = start;
    // Long enough to reach both ends of the sway; a shorter run could leave lo or hi short of its
    // turning point.
    for (int i = 0; i < 1500; ++i) {
        h().runFrames(1, kDt);
        const float x = cloud->transform().localPosition().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The tolerance is wider here because positions are sampled once a frame and can miss the
    // exact turning point.
    EXPECT_NEAR(std::min(start, 2.f), lo, 0.05f);
    EXPECT_NEAR(std::max(start, 2.f), hi, 0.05f);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 3);
}

TEST_F(TitleRun, ScrollingCloudsWrapFromTheRightBorderToTheLeft) {
    engine::SceneObject* row = engine::createObject("Row");
    engine::SceneObject* cloud = engine::createObject("Cloud", row);
    // Just short of the right border, so that a few frames suffice. The nonzero y and z would show
    // a wrap that resets the whole position instead of x alone.
    cloud->transform().setLocalPosition({19.97f, 4, 2});
    auto* move = row->add<game::TruckCloudMove>();
    move->LeftBorder = -20;
    move->RightBorder = 20;
    move->Clouds.emplace_back(cloud);
    h().runFrames(5, kDt);  // 0.01 a step: past 20 at the fourth
    // The wrap is followed by one more step, which puts the cloud near -19.99, inside the
    // tolerance.
    EXPECT_NEAR(cloud->transform().localPosition().x, -20, 0.02f);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 4);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().z, 2);
}

}  // namespace
}  // namespace menutest
