/*
 * Checks how the UI fits the screen: the root's size and scale, objects pinned to screen sides,
 * and widgets anchored to the root or to another widget. Each test builds its own world with a
 * given screen size, runs frames and compares positions with values worked out from the aspect
 * ratio. Several then change the screen size, or the anchor's target, to show that the layout
 * follows.
 */
#include <gtest/gtest.h>

#include "platform/ui/screen_anchor.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

TEST(Fitting, RootsAre1536UnitsHighOnEveryAspect) {
    struct Case {
        int w, h;
    };
    // The height stays fixed and the width follows the aspect: 2048, 2730.67 and 3379.2 units.
    for (Case c : {Case{1024, 768}, Case{1280, 720}, Case{1584, 720}}) {
        UiWorld ui(c.w, c.h);
        ui.frames();
        float aspect = static_cast<float>(c.w) / c.h;
        Vec2 size = ui.root->contentSize();
        EXPECT_NEAR(size.y, 1536, 1e-3f) << c.w;
        EXPECT_NEAR(size.x, 1536 * aspect, 1e-2f) << c.w;
        // The camera shows 2 x 7.68 = 15.36 world units over 1536 UI units, which gives 0.01.
        EXPECT_NEAR(ui.root->transform().localScale().x, 0.01f, 1e-7f) << c.w;  // 100 UI units per world unit
        auto corners = ui.root->screenCorners();
        // Corner 2 is the top right one, so both coordinates are positive half extents of the
        // view.
        EXPECT_NEAR(corners[2].x, 7.68f * aspect, 1e-4f) << c.w;
        EXPECT_NEAR(corners[2].y, 7.68f, 1e-4f) << c.w;
    }
}

TEST(Fitting, ScaleFollowsTheCameraSizeAndResizes) {
    UiWorld ui(1280, 720);
    Camera* cam = ui.root->uiCamera();
    // Half the view height: 10 world units spread over 1536 UI units make the scale 10 / 1536.
    cam->orthographicSize = 5;
    Device::setScreenSize(1600, 720);
    ui.frames();
    EXPECT_NEAR(ui.root->transform().localScale().x, 10.f / 1536, 1e-7f);
    EXPECT_NEAR(ui.root->contentSize().x, 1536 * 1600.f / 720, 1e-2f);
}

TEST(Fitting, ScreenAnchorSides) {
    UiWorld ui(1280, 720);
    // Half the view in world units, about 13.65 x 7.68. The anchors place objects on these edges,
    // with the origin in the middle.
    const float hw = 7.68f * 1280 / 720, hh = 7.68f;
    struct Case {
        ScreenSide side;
        Vec2 expected;
    };
    const Case cases[] = {
        {ScreenSide::BottomLeft, {-hw, -hh}}, {ScreenSide::Left, {-hw, 0}},
        {ScreenSide::TopLeft, {-hw, hh}},     {ScreenSide::Top, {0, hh}},
        {ScreenSide::TopRight, {hw, hh}},     {ScreenSide::Right, {hw, 0}},
        {ScreenSide::BottomRight, {hw, -hh}}, {ScreenSide::Bottom, {0, -hh}},
        {ScreenSide::Center, {0, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* o = ui.host->world().createObject("Anchor", &ui.root->object());
        auto* a = o->add<ScreenAnchor>();
        a->side = c.side;
        ui.frames();
        EXPECT_TRUE(approxEqual(Vec2(o->transform().position()), c.expected, 1e-4f))
            << static_cast<int>(c.side);
    }
    // Offsets: a tenth of the view and 72 pixels (0.768 world units at 720 px for 15.36 units).
    SceneObject* o = ui.host->world().createObject("Offset", &ui.root->object());
    auto* a = o->add<ScreenAnchor>();
    a->side = ScreenSide::BottomLeft;
    a->relativeOffset = {0.1f, 0};
    a->pixelOffset = {0, 72};
    ui.frames();
    // A tenth of the full width is 0.2 times the half width, about 2.73. 72 of 720 pixels is a
    // tenth of the 15.36-unit height, so 1.536.
    EXPECT_TRUE(approxEqual(Vec2(o->transform().position()), Vec2{-hw + 0.2f * hw, -hh + 1.536f}, 1e-4f));
    // It follows a resize.
    Device::setScreenSize(1600, 720);
    ui.frames();
    float hw2 = 7.68f * 1600 / 720;
    // The relative offset is taken from the new width: -17.07 + 3.41 is about -13.65.
    EXPECT_NEAR(o->transform().position().x, -hw2 + 0.2f * hw2, 1e-4f);
}

TEST(Fitting, WidgetAnchorsFollowAResizeUntilDetached) {
    UiWorld ui(1280, 720);
    SceneObject* o = ui.host->world().createObject("Bar", &ui.root->object());
    auto* w = o->add<Widget>();
    w->setSize(100, 100);
    // From 300 to 100 units left of the right edge, 50 units high at the bottom.
    w->leftAnchor = {nullptr, true, 1, -300};
    w->rightAnchor = {nullptr, true, 1, -100};
    w->bottomAnchor = {nullptr, true, 0, 0};
    w->topAnchor = {nullptr, true, 0, 50};
    ui.frames();
    float right = 1536.f * 1280 / 720 / 2;
    EXPECT_NEAR(w->width(), 200, 1e-3f);
    EXPECT_NEAR(w->height(), 50, 1e-3f);
    // The position is the widget's centre, midway between -300 and -100: 1365.33 - 200 = 1165.33.
    EXPECT_NEAR(o->transform().localPosition().x, right - 200, 1e-2f);
    EXPECT_NEAR(o->transform().localPosition().y, -768 + 25, 1e-2f);
    Device::setScreenSize(1600, 720);
    ui.frames();
    float right2 = 1536.f * 1600 / 720 / 2;
    EXPECT_NEAR(o->transform().localPosition().x, right2 - 200, 1e-2f);
    // A null target removes the anchors, so the next resize leaves the widget at about 1506.67.
    w->setAnchor(nullptr);
    EXPECT_FALSE(w->leftAnchor.active());
    Device::setScreenSize(1280, 720);
    ui.frames();
    EXPECT_NEAR(o->transform().localPosition().x, right2 - 200, 1e-2f);  // stays where it was
}

TEST(Fitting, AnchorToAnotherWidgetKeepsTheOffsets) {
    UiWorld ui(1280, 720);
    SceneObject* t = ui.host->world().createObject("Target", &ui.root->object());
    auto* target = t->add<Widget>();
    target->setSize(400, 200);
    SceneObject* o = ui.host->world().createObject("Follower", &ui.root->object());
    o->transform().setLocalPosition({10, 20, 0});
    auto* w = o->add<Widget>();
    w->setSize(100, 50);
    ui.frames();
    // The offsets are taken from where both widgets are now, so this has to come before the target
    // grows. The follower spans -40 to 60, which is 160 in from the target's left edge and 140 in
    // from its right.
    w->setAnchor(t);
    target->setSize(600, 200);
    // Applies the anchors directly, with no frame needed. The target now spans -300 to 300, so the
    // follower runs from -140 to 160.
    w->updateAnchors();
    EXPECT_NEAR(w->width(), 300, 1e-3f);  // 100 plus the target's growth
    EXPECT_NEAR(w->height(), 50, 1e-3f);
}

TEST(Fitting, NegativeSizesBecomeZeroWithAWarning) {
    UiWorld ui(1280, 720);
    SceneObject* o = ui.host->world().createObject("W", &ui.root->object());
    auto* w = o->add<Widget>();
    w->setWidth(-5);
    w->setHeight(-1);
    EXPECT_EQ(w->width(), 0);
    EXPECT_EQ(w->height(), 0);
    // One warning for each setter call.
    EXPECT_EQ(ui.host->capture().count(log::Kind::Warning, "negative"), 2);
}

}  // namespace
}  // namespace engine::ui::testing
