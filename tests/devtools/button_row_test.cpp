/*
 * Exercises the row of debug buttons inside the console object: captions, cell layout, rebuilding
 * and what the clicks do. A test boots the app through the fixture, finds the row in the running
 * world, fires clicks and reads the labels back from the live objects. Settings, the language
 * manager and the captured log then confirm that a click took effect. A setting meant to influence
 * start-up has to be stored before boot.
 */
#include <string>
#include <vector>

#include "core/language/MgrLanguage.h"
#include "devtools/InAppButtonView.h"
#include "devtools/MyDebug.h"
#include "devtools/aids/QuickTest.h"
#include "devtools_fixture.h"
#include "platform/data/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace devtest {
namespace {

using game::InAppButtonView;

class ButtonRow : public DevtoolsTest {
   protected:
    // Searches the world again on each call, so the result stays right after a scene load replaces
    // objects. Gives null when the console is absent; captionOf and press dereference the result
    // unchecked, so tests assert on it first.
    InAppButtonView* row() {
        engine::SceneObject* console = engine::findByName("DebugConsole(Clone)");
        return console ? console->getInChildren<InAppButtonView>(true) : nullptr;
    }
    static engine::ui::Label* caption(engine::SceneObject* button) {
        return button->transform().child(0)->object().get<engine::ui::Label>();
    }
    // An index past the end throws from at(), while a button whose object is gone reads as an
    // empty caption.
    std::string captionOf(size_t i) {
        engine::SceneObject* b = row()->buttons.at(i).get();
        return b ? caption(b)->text : "";
    }
    // Fires the click event directly, without hit testing, so a press works even where something
    // covers the button.
    void press(size_t i) { row()->buttons.at(i).get()->get<engine::ui::Button>()->onClickEvent(); }
};

TEST_F(ButtonRow, StoredSystemSourceShowsAndAClickSwitchesToPlayer) {
    engine::Settings::setString("LanguageSystem", "true");
    boot();
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(game::App::Language()->type, game::LanguageSource::System);  // a Debug start-up ends System
    ASSERT_EQ(row()->buttons.size(), 3u);
    EXPECT_EQ(captionOf(0), "语言跟随\n<color=green>System</color>");
    press(0);
    // Player is stored as the absence of the key, not as a second value, so a switch has to delete
    // it.
    EXPECT_FALSE(engine::Settings::hasKey("LanguageSystem"));
    EXPECT_EQ(game::App::Language()->type, game::LanguageSource::Player);
    EXPECT_EQ(captionOf(0), "语言跟随\n<color=green>Player</color>");
    press(0);
    EXPECT_EQ(engine::Settings::getString("LanguageSystem"), "true");
    EXPECT_EQ(captionOf(0), "语言跟随\n<color=green>System</color>");
}

TEST_F(ButtonRow, CaptionsAndTheNextLanguageCaptionChangesAtOnce) {
    boot();
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(captionOf(0), "语言跟随\n<color=green>Player</color>");
    EXPECT_EQ(captionOf(1), "系统语言\n<color=green>English</color>");
    EXPECT_EQ(captionOf(2), "快速测试\n<color=green>跳过</color>");
    press(1);
    EXPECT_EQ(captionOf(1), "系统语言\n<color=green>Polish</color>");
    EXPECT_EQ(game::App::Language()->languageType, game::LanguageType::Polish);
}

TEST_F(ButtonRow, CellsShareTheCanvasWidth) {
    boot(game::ExportModel::Debug, 1000, 720);
    InAppButtonView* view = row();
    ASSERT_NE(view, nullptr);
    auto* scaler = view->object().getInParents<engine::ui::CanvasScaler>(true);
    ASSERT_NE(scaler, nullptr);
    // Matching the width of a 1000-unit reference: the canvas is 1000 wide.
    scaler->referenceResolution = {1000, 720};
    scaler->matchWidthOrHeight = 0;
    h().runFrames(1);
    ASSERT_FLOAT_EQ(scaler->object().get<engine::ui::Canvas>()->rectSize().x, 1000);
    // Switching the view off and on makes it size its cells again, now against the 1000-wide
    // canvas: 1000 / 3 buttons is 333.33, and the cell is 333 wide.
    view->object().setActive(false);
    view->object().setActive(true);
    EXPECT_EQ(view->object().get<engine::ui::GridLayout>()->cellSize, (engine::Vec2{333, 50}));
}

TEST_F(ButtonRow, OffAndOnRebuildsExactlyThreeButtons) {
    boot();
    InAppButtonView* view = row();
    ASSERT_NE(view, nullptr);
    // Drops what start-up logged, so the counts below cover a single off and on.
    h().clearLogs();
    view->object().setActive(false);
    EXPECT_TRUE(view->buttons.empty());
    view->object().setActive(true);
    // The button list empties at once, but the children are counted after a frame, when objects
    // waiting to be destroyed are gone.
    h().runFrames(1);
    EXPECT_EQ(view->buttons.size(), 3u);
    EXPECT_EQ(view->object().transform().childCount(), 3u);
    EXPECT_EQ(loggedExactly("OnDisable"), 1);
    EXPECT_EQ(loggedExactly("OnEnable"), 1);
}

TEST_F(ButtonRow, ButtonsKeepWorkingAfterSceneLoads) {
    boot();
    loadScene("B");
    loadScene("A");
    InAppButtonView* view = row();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->buttons.size(), 3u);
    EXPECT_EQ(view->object().transform().childCount(), 3u);  // the old copies are gone
    for (auto& b : view->buttons) {
        engine::SceneObject* o = b.get();
        ASSERT_NE(o, nullptr);
        auto* sprite = o->get<engine::ui::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->spriteName, "button");
        // Exactly one listener: a second one left by a rebuild would switch the language source
        // twice per click and undo it.
        EXPECT_EQ(o->get<engine::ui::Button>()->onClickEvent.size(), 1u);
    }
    press(0);
    EXPECT_EQ(captionOf(0), "语言跟随\n<color=green>System</color>");
}

TEST_F(ButtonRow, QuickTestButtonRunsTheScenesQuickTestOrSaysThereIsNone) {
    boot();
    ASSERT_NE(row(), nullptr);
    press(2);
    EXPECT_EQ(logged(engine::log::Kind::Error, "该场景没有快速测试脚本"), 1);
    int runs = 0;
    // Created after the row was built, so the click passes only if the button looks for the quick
    // test when pressed.
    game::QuickTest* test = engine::World::current().createObject("Quick")->add<game::QuickTest>();
    test->Event = [&runs] { ++runs; };
    press(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(captionOf(2), "快速测试\n<color=green>跳过</color>");
}

TEST_F(ButtonRow, AClickOnTheConsolesButtonDoesNotPressTheRowBeneath) {
    boot();
    // The console's items can be looked up only once frames have drawn them.
    h().runFrames(2);
    const auto* show = item("Show");
    ASSERT_NE(show, nullptr);
    // Held by value because it is used again after further clicks and frames.
    const engine::Rect on = show->rect;
    // Beside the console's buttons, on the row's quick test button: the row takes it (and the error opens
    // the console).
    clickGui({on.x - 200, on.y, on.width, on.height});
    EXPECT_EQ(logged(engine::log::Kind::Error, "该场景没有快速测试脚本"), 1);
    ASSERT_TRUE(game::MyDebug::Show());
    // Without this the error from the first click would still be counted at the end.
    h().clearLogs();
    clickGui(on);  // "Hide", above the same row button
    EXPECT_FALSE(game::MyDebug::Show());
    EXPECT_EQ(logged(engine::log::Kind::Error, "该场景没有快速测试脚本"), 0);
}

TEST_F(ButtonRow, ATemplateWithoutACaptionIsSkippedWithOneError) {
    boot();
    InAppButtonView* view = row();
    ASSERT_NE(view, nullptr);
    // The template is read when the row is rebuilt, so the swap takes effect with the off and on
    // below.
    view->_ButtonPrefabs = coretest::codeTemplate("Bare");
    h().clearLogs();
    view->object().setActive(false);
    view->object().setActive(true);
    EXPECT_TRUE(view->buttons.empty());
    // One error for each of the three buttons that could not be made.
    EXPECT_EQ(logged(engine::log::Kind::Error, "InAppButtonView"), 3);
}

}  // namespace
}  // namespace devtest
