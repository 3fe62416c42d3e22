/*
 * Opens the promotion view on a configuration the test has edited, lets frames run and reads back
 * tile positions, captions, log lines and server counts. Each test launches first, then changes
 * message, then calls open, which copies message into the game state; edits made after that do not
 * reach the view. The carousel tests go on to drive the view's PosterMove directly, and the last
 * ones cover screen shapes, closing and a scene change. Waits are in game seconds, so positions
 * are read only after the layout or step has had time to finish.
 */
#include <string>
#include <vector>

#include "core/tools/MgrTool.h"
#include "menus/parents/NumLockView.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/texture.h"
#include "promo/FixAdView.h"
#include "tests/promo/views/view_fixture.h"

namespace promotest {
namespace {

using engine::Vec3;

class View : public ViewTest {};

// Keeps the order of posters() instead of sorting, so the result shows which slot each poster
// took.
std::vector<float> xs(const std::vector<game::AdPoster*>& posters) {
    std::vector<float> out;
    for (game::AdPoster* p : posters) out.push_back(p->object().transform().localPosition().x);
    return out;
}

TEST_F(View, PostersFillTheSlotsCentreFirstThenLeftAndRight) {
    launch();
    // Without this, id 13 would bring two items and the five ids would give six posters.
    oneItemPerId();
    message.PosterList = {12, 13, 14, 15, 16};
    message.PosterNum = 5;
    open();
    run(0.6);
    std::vector<game::AdPoster*> tiles = posters();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(xs(tiles), (std::vector<float>{0, -570, 570, -1140, 1140}));
    for (game::AdPoster* p : tiles) EXPECT_EQ(p->object().transform().localPosition().y, -145);
    EXPECT_TRUE(logged(engine::log::Kind::Info, "poster5"));
}

TEST_F(View, IconsRunSixToARowAndShowEveryItemOfAnId) {
    launch();
    // Seven tiles come from seven ids only by chance: 13 gives two, the repeated 12 gives another
    // one, and 1001 gives none.
    message.GoogleList = {12, 13, 14, 15, 16, 12, 1001};
    open();
    ASSERT_TRUE(until([&] { return icons().size() == 7 && allLoaded(); }));
    run(0.1);  // the marker is placed after the last icon's wait
    std::vector<game::AdItem*> tiles = icons();
    EXPECT_EQ(tiles[0]->object().transform().localPosition(), (Vec3{-310, -345, 0}));
    // Columns are 122 apart, so the sixth icon is at -310 + 5 * 122 = 300; the seventh returns to
    // -310, one row of 128 lower.
    EXPECT_EQ(tiles[5]->object().transform().localPosition(), (Vec3{300, -345, 0}));
    EXPECT_EQ(tiles[6]->object().transform().localPosition(), (Vec3{-310, -473, 0}));
    EXPECT_EQ(tiles[1]->_IconName->text, "App 13");
    EXPECT_EQ(tiles[2]->_IconName->text, "App 13 again");
    EXPECT_FALSE(tiles[2]->_IconName->richText);
    EXPECT_EQ(tiles[0]->texture->size(), (engine::Vec2{100, 100}));
    EXPECT_EQ(tiles[0]->object().get<engine::BoxCollider>()->size(), (engine::Vec2{100, 100}));
    // Seven icons end on the second row: the bottom marker goes below it (the view is 516 high).
    EXPECT_EQ(view->_Down->transform().localPosition(), (Vec3{0, -345 - 128 * 2 - 10 + 1, 0}));
}

TEST_F(View, CaptionsFollowTheDisplayLanguage) {
    const std::pair<game::LanguageType, const char*> cases[] = {
        {game::LanguageType::Chinese, "应用12"},
        {game::LanguageType::ChineseTraditional, "App 12"},
        {game::LanguageType::English, "App 12"}};
    // Every language gets a fresh launch. Only Chinese takes the Chinese caption;
    // ChineseTraditional is expected to get the English one.
    for (const auto& [language, caption] : cases) {
        launch();
        game::App::Language()->type = game::LanguageSource::Player;
        game::App::Language()->languageType = language;
        message.GoogleList = {12};
        open();
        run(0.1);
        ASSERT_EQ(icons().size(), 1u);
        EXPECT_EQ(icons()[0]->_IconName->text, caption);
        // One row fits the view: the marker sits at its bottom.
        EXPECT_EQ(view->_Down->transform().localPosition(), (Vec3{0, 1 - 516, 0}));
    }
}

TEST_F(View, TheSharedPosterListLosesItsLastEntryOncePerOpening) {
    launch();
    oneItemPerId();
    message.PosterList = {1001, 12, 14, 15, 16, 17};
    message.PosterNum = 3;
    // The state is set once by hand and both openings use open(false): the default would copy
    // message in again and hide what the first opening did to the list.
    state().Message = message;
    open(false);
    run(0.6);
    EXPECT_EQ(posters().size(), 4u);
    view->Close();
    run(kDt);
    open(false);
    run(0.6);
    EXPECT_EQ(posters().size(), 3u);
    // 1001 drops out, leaving 12, 14, 15, 16, 17. The first opening removes 17 and shows four
    // posters, the second removes 16 and shows three.
    EXPECT_EQ(state().Message->PosterList, (std::vector<int32_t>{12, 14, 15}));
}

TEST_F(View, AConfigurationOfThousandsOfIdsIsCutToSixteenPostersAndSixtyFourIcons) {
    launch();
    message.PosterList.assign(5000, 12);
    // PosterNum is set far above the cap, so the cut to 16 cannot come from it.
    message.PosterNum = 100000;
    message.GoogleList.assign(5000, 14);
    open();
    ASSERT_TRUE(
        until([&] { return logged(engine::log::Kind::Warning, "AdView: list cut to 64 tiles") == 1; }, 20));
    EXPECT_EQ(posters().size(), 16u);
    EXPECT_EQ(icons().size(), 64u);
    EXPECT_EQ(logged(engine::log::Kind::Warning, "AdView: list cut to 16 tiles"), 1);
}

TEST_F(View, AViewWithoutAConfigurationClosesAtOnce) {
    launch();
    state().Message.reset();
    open(false);
    run(kDt);
    EXPECT_EQ(logged(engine::log::Kind::Warning, "AdView: no configuration"), 1);
    EXPECT_FALSE(view);
}

TEST_F(View, APictureThatAlwaysFailsIsAskedForFourTimesAndTheTileIgnoresTaps) {
    launch();
    // With the lock on, a tap could stop at the number gate and leave opened() empty for the wrong
    // reason.
    game::App::Instance()->_UseKidLock = false;
    server.set("/ad2/Texture/poster12.jpg", {500, ""});
    message.PosterList = {12};
    open();
    ASSERT_TRUE(until([&] { return !posters().empty() && posters()[0]->attempts == 4; }));
    // Leaves time for a fifth request, which would show in the count.
    run(0.5);
    EXPECT_EQ(server.count("/ad2/Texture/poster12.jpg"), 4);
    game::AdPoster* tile = posters()[0];
    EXPECT_TRUE(tile->_Loading);
    EXPECT_TRUE(tile->_Empty);
    tile->OnTap(&tile->object());
    EXPECT_TRUE(opened().empty());
}

// The reply has status 200, so the failure can only come from decoding the body; it uses up the
// same four attempts.
TEST_F(View, ABadPictureIsAFailedAttempt) {
    launch();
    server.set("/ad2/Texture/poster12.jpg", {200, "not a picture at all"});
    message.PosterList = {12};
    open();
    ASSERT_TRUE(until([&] { return !posters().empty() && posters()[0]->attempts == 4; }));
    EXPECT_TRUE(posters()[0]->_Loading);
}

// The carousel, on tiles laid out by the view.
class Carousel : public ViewTest {
   protected:
    // Launches the game itself, so call it first and once per test. The 0.6 s let the tiles reach
    // their slots; callers check the result for null before using it.
    game::PosterMove* openWith(std::vector<int32_t> ids) {
        launch();
        oneItemPerId();
        message.PosterList = std::move(ids);
        message.PosterNum = 10;
        open();
        run(0.6);
        return view->posterMove.get();
    }
};

TEST_F(Carousel, TwoPostersNeverStepAndAThirdStartsTheSteps) {
    game::PosterMove* move = openWith({12, 14});
    ASSERT_NE(move, nullptr);
    const std::vector<float> before = xs(posters());
    // Longer than the five seconds after which a carousel of three steps by itself.
    run(6);
    EXPECT_EQ(xs(posters()), before);
    move->Move(1);
    EXPECT_FALSE(move->isMove);
    engine::SceneObject* third = engine::instantiate(view->_AdPoster->root(), &move->object(), false);
    third->transform().setLocalPosition({570, -145, 0});
    // The new tile has to be entered in _PosterLists by hand, because the view filled that list
    // when it opened.
    move->_PosterLists.emplace_back(third);
    move->Move(1);
    EXPECT_TRUE(move->isMove);
}

TEST_F(Carousel, DragsBeyondTwentyUnitsStepOneWayOrTheOther) {
    game::PosterMove* move = openWith({12, 14, 15});
    ASSERT_NE(move, nullptr);
    game::AdPoster* tile = posters()[0];
    // The cases run in order on the same tiles, so centreAfter builds on the step before: 21 takes
    // the first poster from 0 to 532, and -21 brings it back to 0. Exactly 20 either way does
    // nothing.
    struct Case {
        float dx;
        bool steps;
        float centreAfter;  // x of the first poster after the step
    } cases[] = {{20, false, 0}, {-20, false, 0}, {21, true, 532}, {-21, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        tile->OnDrag(&tile->object(), {c.dx, 0});
        EXPECT_EQ(move->isMove, c.steps);
        run(1.3);
        EXPECT_FALSE(move->isMove);
        EXPECT_NEAR(tile->object().transform().localPosition().x, c.centreAfter, 0.01);
    }
}

TEST_F(Carousel, StepsByItselfEveryFiveSecondsAndPutsTheLeavingPosterAtTheOtherEnd) {
    game::PosterMove* move = openWith({12, 14, 15});
    ASSERT_NE(move, nullptr);
    move->timer = 0;  // the carousel's clock ran while the posters came
    // 4.9 s and then 0.2 s put the two checks on either side of the five-second mark.
    run(4.9);
    EXPECT_FALSE(move->isMove);
    run(0.2);
    EXPECT_TRUE(move->isMove);
    run(1.3);
    // Step(-1): every poster moves 532 right; the rightmost (570 + 532) wraps to the left end.
    EXPECT_EQ(xs(posters()), (std::vector<float>{532, -38, -38 - 532}));
}

TEST_F(Carousel, WrapTakesTheEarliestOfEqualEndsAndKeepsTheOtherEndsHeight) {
    game::PosterMove* move = openWith({12, 14, 15});
    ASSERT_NE(move, nullptr);
    std::vector<game::AdPoster*> tiles = posters();
    tiles[0]->object().transform().setLocalPosition({-100, 1, 2});
    tiles[1]->object().transform().setLocalPosition({-100, 3, 4});
    tiles[2]->object().transform().setLocalPosition({400, 5, 6});
    // Tiles 0 and 1 tie at the left end and the first in the list goes: 400 + 532 = 932, with y
    // and z taken from the right end's tile.
    move->Wrap(1);
    EXPECT_EQ(tiles[0]->object().transform().localPosition(), (Vec3{932, 5, 6}));
    EXPECT_EQ(tiles[1]->object().transform().localPosition(), (Vec3{-100, 3, 4}));
    // Tile 0 is now the rightmost, so it is the one to return: -100 - 532 = -632, with the y and z
    // of tile 1.
    move->Wrap(-1);
    EXPECT_EQ(tiles[0]->object().transform().localPosition(), (Vec3{-632, 3, 4}));
}

struct Screen {
    const char* name;
    int width, height;
    // The width is always 1024 units, so this is 1024 * height / width: 1280 by 720 gives 576.
    float viewHeight;
    float closeX;
};

class ViewScreens : public ViewTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ViewScreens, TheIconPanelClipsBelowTheTitleBandDownToTheScreenBottom) {
    const Screen& s = GetParam();
    launch({.width = s.width, .height = s.height});
    open();
    game::FixAdView* fix = view->_MoveView->get<game::FixAdView>();
    ASSERT_TRUE(fix && fix->applied());
    const float h = s.viewHeight;
    EXPECT_NEAR(fix->viewHeight(), h, 0.01);
    EXPECT_NEAR(engine::ui::Root::of(view->object())->contentSize().x, 1024, 0.01);
    const engine::Vec4 clip = view->movePanel->clipRegion();
    EXPECT_NEAR(clip.x, 0, 0.01);
    // The region is a centre and a size. For h = 576 the centre is -318 and the height 516, so it
    // runs from -60, under the title band, to -576 at the bottom.
    EXPECT_NEAR(clip.y, -(60 + h) / 2, 0.01);
    EXPECT_NEAR(clip.z, 2000, 0.01);
    EXPECT_NEAR(clip.w, h - 60, 0.01);
    EXPECT_NEAR(view->_Close->transform().localPosition().x, s.closeX, 0.01);
    // The scene's root keeps its height.
    EXPECT_EQ(engine::ui::Root::of(*live("UI Camera"))->manualHeight, 1536);
}

// ExtraWide is about 465 units high, and there the close button is expected on the left side
// instead of at 462.
INSTANTIATE_TEST_SUITE_P(Aspects, ViewScreens,
                         ::testing::Values(Screen{"FourThree", 1024, 768, 768, 462},
                                           Screen{"SixteenNine", 1280, 720, 576, 462},
                                           Screen{"ExtraWide", 2200, 1000, 1024.f * 1000 / 2200, -432.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(View, TheSceneUiCameraDrawsAndTapsTheViewAwayFromTheOrigin) {
    launch();
    live("UI Root")->transform().setPosition({0, -5000, 0});
    run(kDt);
    open();
    // The view is created at the root's position, so it must follow the root 5000 units down and
    // still land on the screen.
    EXPECT_EQ(view->object().transform().position(), (Vec3{0, -5000, 0}));
    const engine::Vec2 close = screenOf(*view->_Close);
    EXPECT_GT(close.x, 1100);
    EXPECT_LT(close.x, 1280);
    EXPECT_GT(close.y, 0);
    EXPECT_LT(close.y, 720);
    run(0.6);  // the input block of the view's opening is not ours here; taps just go through
    tap(*view->_Close);
    run(0.6);
    EXPECT_FALSE(view);
}

TEST_F(View, TheCloseButtonAndTheBackKeyCloseOnce) {
    launch();
    engine::SceneObject* b = place("Ad/AdButton");
    game::AdButton* button = b->get<game::AdButton>();
    ASSERT_TRUE(until([&] { return state().Message.has_value() && loggedExactly("show") > 0; }));
    button->_LoopShow = false;
    // Clears the "show" already waited for, so that the counts below begin at zero.
    h().clearLogs();
    button->OnClick(button->_Button.get());
    view = engine::findFirst<game::AdView>();
    ASSERT_TRUE(view);
    run(0.1);
    view->OnCloseClick(view->_Close.get());
    run(0.2);
    // The key comes 0.2 s after the close click. If it closed the view a second time, the button
    // would start another pass and the count below would be 2.
    h().keyDown(engine::Key::Escape);
    run(kDt);
    h().keyUp(engine::Key::Escape);
    run(0.6);
    EXPECT_FALSE(view);
    ASSERT_TRUE(until([&] { return loggedExactly("show") > 0; }));
    // One Close: the button, without its loop, starts exactly one new pass.
    EXPECT_EQ(loggedExactly("不在从服务器拉取，广告json已经缓存到本地。"), 1);
    EXPECT_NE(engine::Scenes::activeSceneName(), "");
    EXPECT_EQ(level->isLoading, false);  // the back key was the view's, not the scene's
}

TEST_F(View, ASceneChangeWithTheViewOpenAndAGatePendingEndsCleanly) {
    launch({.kidLock = true});
    // Added before the view opens, because opening is what switches it off. It sits on the app's
    // object and is read again after the scene change.
    auto* gestures = game::App::Instance()->object().add<engine::GestureRecognizer>();
    open();
    EXPECT_FALSE(gestures->enabled());
    ASSERT_TRUE(until([&] { return !icons().empty() && allLoaded(); }));
    game::AdItem* icon = icons()[0];
    // With the lock on, the tap opens the number gate instead of the link, so both the gate and
    // the view are alive when the scene changes.
    icon->OnTap(&icon->object());
    ASSERT_NE(engine::findFirst<game::NumLockView>(), nullptr);
    ASSERT_TRUE(level->LoadScene("B", 0, game::SceneLoadMode::Default, 0, false, false));
    run(1.5);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_FALSE(view);
    EXPECT_EQ(engine::findFirst<game::NumLockView>(), nullptr);
    // The gate must go without counting as passed: no link may open, and gestures must be switched
    // on again although nobody closed the view.
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(gestures->enabled());
}

}  // namespace
}  // namespace promotest
