/*
 * Drives buttons, popup lists, drag items, grid layouts, toggles and input fields with simulated
 * touches, keys and text, then checks their state, events and positions. One fixture places
 * widgets by screen pixel over a UI root; the other builds a canvas with its own camera and takes
 * points measured from the canvas centre. Input goes to the host and the controls respond while
 * frames run, so a test sets up its objects, runs frames, sends input, runs frames again and then
 * checks. Handlers write into locals of the test body, which the checks read.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/colliders.h"
#include "platform/ui/drag_drop_item.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/popup_list.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

class Controls : public UiFixture {
   public:
    // Press and release get separate frames, so the control is seen held before it is let go. The
    // point is in screen pixels, with y growing upwards.
    void tap(Vec2 p) {
        host->touchDown(0, p.x, p.y);
        frames();
        host->touchUp(0, p.x, p.y);
        frames();
    }
};

TEST_F(Controls, ButtonFadesClicksAndSwitchesItsCollider) {
    Widget* w = widgetAt("Button", {640, 360}, {100, 50});
    auto* b = w->object().add<Button>();
    b->pressedScale = {0.9f, 0.9f, 1};
    int clicks = 0;
    b->onClickEvent.add([&] { ++clicks; });
    frames();
    host->touchDown(0, 640, 360);
    // The run has to outlast the colour and scale fades, because the checks compare with the end
    // values and not with a point along the way.
    host->runFor(0.3);
    EXPECT_TRUE(approxEqual(w->getColor(), b->pressedColor, 1e-4f));
    EXPECT_NEAR(w->transform().localScale().x, 0.9f, 1e-3f);
    host->touchUp(0, 640, 360);
    host->runFor(0.3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(approxEqual(w->getColor(), b->normalColor(), 1e-4f));
    EXPECT_NEAR(w->transform().localScale().x, 1, 1e-3f);
    b->setIsEnabled(false);
    // The collider goes off at once, before any frame runs, while the colour needs the later 0.3 s
    // run to reach disabledColor.
    EXPECT_FALSE(w->object().get<BoxCollider>()->enabled());
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    host->runFor(0.3);
    EXPECT_TRUE(approxEqual(w->getColor(), b->disabledColor, 1e-4f));
}

TEST_F(Controls, ButtonFadeRunsWhileTimeIsStopped) {
    Widget* w = widgetAt("Button", {640, 360}, {100, 50});
    auto* b = w->object().add<Button>();
    int clicks = 0;
    b->onClickEvent.add([&] { ++clicks; });
    frames();
    // Scaled time now stands still, so the colour can reach pressedColor only if the fade runs on
    // unscaled time.
    Time::setTimeScale(0);
    host->touchDown(0, 640, 360);
    host->runFor(0.3);
    EXPECT_TRUE(approxEqual(w->getColor(), b->pressedColor, 1e-4f));
    host->touchUp(0, 640, 360);
    frames();
    EXPECT_EQ(clicks, 1);
    // The time scale is a static setting, so it is put back here. The checks above are EXPECT,
    // which do not return, so this line is reached even after one of them fails.
    Time::setTimeScale(1);
}

TEST_F(Controls, PopupListOpensPicksAndClosesOnAPressElsewhere) {
    Widget* w = widgetAt("Popup", {640, 500}, {200, 40});
    auto* p = w->object().add<PopupList>();
    p->items = {"Red", "Green", "Blue"};
    p->itemHeight = 60;
    std::string changed;
    p->onChange.add([&](const std::string& v) { changed = v; });
    frames();
    tap({640, 500});
    // ASSERT ends the test if the list stayed shut, since the next tap only means something on an
    // open list.
    ASSERT_TRUE(p->isOpen());
    EXPECT_FALSE(p->openedAbove());
    // The second item sits 1.5 items below the widget's bottom edge.
    float k = 720.f / 1536;
    // Item heights are in UI units and the widget's size is in pixels, so only the item part is
    // scaled by k. 500 - 20 gives the bottom edge at 480; 90 units are 42.2 px, so the tap lands
    // at about 437.8, the middle of "Green".
    float y = 500 - 20 - 60 * 1.5f * k;
    frames();
    tap({640, y});
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(changed, "Green");
    EXPECT_EQ(p->value, "Green");
    frames();
    tap({640, 500});
    ASSERT_TRUE(p->isOpen());
    // The widget starts at x = 540, so this point is far to its left. The press closes the list
    // without picking an item.
    tap({100, 100});  // elsewhere
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(changed, "Green");
}

TEST_F(Controls, PopupListOpensAboveNearTheBottom) {
    Widget* w = widgetAt("Popup", {640, 30}, {200, 40});
    auto* p = w->object().add<PopupList>();
    p->items = {"A", "B", "C"};
    frames();
    // The widget's bottom edge is at 30 - 20 = 10 px, which leaves almost no room for three items
    // below it.
    tap({640, 30});
    ASSERT_TRUE(p->isOpen());
    EXPECT_TRUE(p->openedAbove());
}

TEST_F(Controls, DragDropItemFollowsTheFingerAfterTheHoldDelay) {
    Widget* w = widgetAt("Photo", {400, 360}, {80, 80});
    auto* item = w->object().add<DragDropItem>();
    item->pressAndHoldDelay = 0.5f;
    item->restriction = DragRestriction::Horizontal;
    frames();
    Vec3 start = w->transform().localPosition();
    host->touchDown(0, 400, 360);
    frames();
    host->touchMove(0, 450, 380);  // drags, but before the delay: nothing moves
    frames();
    EXPECT_TRUE(approxEqual(w->transform().localPosition(), start, 1e-4f));
    // The finger rests at 450, still down, until the 0.5 s hold has passed.
    host->runFor(0.6);
    host->touchMove(0, 500, 400);
    frames();
    EXPECT_TRUE(item->isDragging());
    float k = 1536.f / 720;
    // Only the step from 450 to 500 counts: 50 px times 1536 / 720 is 106.67 units. The 50 px
    // moved before the delay are not made up afterwards.
    EXPECT_NEAR(w->transform().localPosition().x - start.x, 50 * k, 1e-2f);
    EXPECT_NEAR(w->transform().localPosition().y, start.y, 1e-4f);  // horizontal only
    host->touchUp(0, 500, 400);
    frames();
    EXPECT_FALSE(item->isDragging());
}

// A canvas 1000 x 720 (reference 1280 x 720, matching the height: one unit per pixel).
class CanvasControls : public ::testing::Test, public UiWorld {
   public:
    CanvasControls() : UiWorld(1000, 720) {
        SceneObject* c = host->world().createObject("Canvas");
        c->setLayer(kUiLayer);
        SceneObject* camObj = host->world().createObject("Canvas Camera", c);
        camObj->setLayer(kUiLayer);
        Camera* cam = camObj->add<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 7.68f;
        // Only kUiLayer is in the mask, so whatever this camera should see has to be put on that
        // layer, as box() does.
        cam->cullingMask = 1 << kUiLayer;
        cam->depth = 10;
        camObj->add<EventCamera>();
        c->add<CanvasScaler>()->matchWidthOrHeight = 1;
        canvas = c->add<Canvas>();
        // Tests read rectSize() straight away, so the canvas gets its frames before the test body
        // starts.
        frames();
    }
    // The centre is local to the canvas, whose origin is in its middle. Widget and collider get
    // the same size, so what is pressed matches what is laid out.
    SceneObject* box(const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject* o = host->world().createObject(name, &canvas->object());
        o->setLayer(kUiLayer);
        o->transform().setLocalPosition({centre.x, centre.y, 0});
        o->add<Widget>()->setSize(size.x, size.y);
        colliders::addBox(*o, size, {});
        return o;
    }
    void tap(Vec2 canvasPoint) {
        // Moves the origin from the canvas centre to the screen corner; at one unit per pixel
        // nothing needs scaling. {400, 300} becomes the pixel (900, 660).
        Vec2 p{500 + canvasPoint.x, 360 + canvasPoint.y};
        host->touchDown(0, p.x, p.y);
        frames();
        host->touchUp(0, p.x, p.y);
        frames();
    }
    Canvas* canvas = nullptr;
};

TEST_F(CanvasControls, GridLayoutOfThreeButtons) {
    EXPECT_NEAR(canvas->rectSize().x, 1000, 1e-3f);
    EXPECT_NEAR(canvas->rectSize().y, 720, 1e-3f);
    SceneObject* row = host->world().createObject("Row", &canvas->object());
    auto* area = row->add<Widget>();
    area->setSize(canvas->rectSize().x, 100);
    auto* layout = row->add<GridLayout>();
    // Three cells of a third fill the 1000-unit row exactly. The equal y checked for all three
    // shows that rounding does not push the last one onto a second line.
    layout->cellSize = {canvas->rectSize().x / 3, 50};
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = host->world().createObject("B" + std::to_string(i), row);
        // No size is set on these widgets; the 333.33 x 50 checked below comes from the layout's
        // cellSize.
        b->add<Widget>();
        b->add<Button>();
        SceneObject* caption = host->world().createObject("Text", b);
        auto* l = caption->add<Label>();
        l->text = "<color=green>On</color>";
    }
    frames();
    for (int i = 0; i < 3; ++i) {
        auto* w = row->transform().child(i)->object().get<Widget>();
        EXPECT_NEAR(w->width(), 333.333f, 1e-2f);
        EXPECT_NEAR(w->height(), 50, 1e-3f);
        // Cells start at the row's left edge, -500, and a position is a cell's centre: -333.33, 0
        // and 333.33. In y, the row's top edge is 50 and half a cell is 25.
        EXPECT_NEAR(w->transform().localPosition().x, -500 + 166.667f + 333.333f * i, 1e-2f);
        EXPECT_NEAR(w->transform().localPosition().y, 50 - 25, 1e-3f);
    }
    // Re-laid when the children change.
    row->transform().child(0)->object().setActive(false);
    frames();
    // An inactive child gives up its cell, so the second button moves from 0 to -333.33.
    EXPECT_NEAR(row->transform().child(1)->localPosition().x, -500 + 166.667f, 1e-2f);
}

TEST_F(CanvasControls, ToggleFlips) {
    SceneObject* t = box("Toggle", {0, 0}, {100, 100});
    SceneObject* check = host->world().createObject("Check", t);
    auto* toggle = t->add<Toggle>();
    toggle->checkmark = check;
    std::vector<bool> changes;
    // Added before the first frames, yet the list ends as just {true, false}: applying the initial
    // off state to the checkmark raises no event.
    toggle->onValueChanged.add([&](bool on) { changes.push_back(on); });
    frames();
    EXPECT_FALSE(check->isActiveSelf());
    tap({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->isActiveSelf());
    tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(CanvasControls, InputFieldTakesDecimalTextAndEndsOnce) {
    SceneObject* f = box("Field", {0, 0}, {300, 60});
    SceneObject* text = host->world().createObject("Text", f);
    auto* label = text->add<Label>();
    auto* field = f->add<InputField>();
    field->contentType = ContentType::Decimal;
    std::vector<std::string> ended;
    field->onEndEdit.add([&](const std::string& s) { ended.push_back(s); });
    frames();
    host->engine().input().pushText("x");  // not focused: ignored
    frames();
    tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    // The decimal filter keeps the leading minus, the digits and the first point. It drops "a",
    // the second point and the trailing minus, leaving "-12.34".
    host->engine().input().pushText("-12a.3.4-");
    frames();
    EXPECT_EQ(field->text(), "-12.34");
    EXPECT_EQ(label->text, "-12.34");
    host->keyDown(Key::Backspace);
    frames();
    host->keyUp(Key::Backspace);
    frames();
    EXPECT_EQ(field->text(), "-12.3");
    host->keyDown(Key::Enter);
    frames();
    host->keyUp(Key::Enter);
    frames();
    EXPECT_FALSE(field->isFocused());
    tap({400, 300});  // a press elsewhere after the edit ended
    // Enter has already reported the text, so the later press elsewhere must not report it a
    // second time.
    EXPECT_EQ(ended, (std::vector<std::string>{"-12.3"}));
    tap({0, 0});
    tap({400, 300});  // a press elsewhere ends this edit
    // An edit that changes nothing still reports its text when it ends, hence the same value
    // twice.
    EXPECT_EQ(ended, (std::vector<std::string>{"-12.3", "-12.3"}));
}

}  // namespace
}  // namespace engine::ui::testing
