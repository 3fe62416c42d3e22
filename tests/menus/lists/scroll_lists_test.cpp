/*
 * Checks how scrolling card lists centre, limit and widen themselves, by running them in a small
 * UI world. A list test calls screen() first, because that makes the root on which list() hangs
 * the panel, the content and the cards. The frames run next let the adapters start before anything
 * is measured. Touches or direct calls then move the panel, and the results are read from its
 * position, the components' fields and the log. The last test needs no list and moves a plain card
 * object instead.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "menus/lists/CardCarMoveByPosition.h"
#include "menus/lists/CardMove.h"
#include "menus/lists/ContentBorderAdapter.h"
#include "menus/lists/MyUIDragScrollView.h"
#include "menus/lists/ScrollContentAdapter.h"
#include "platform/device/device.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/colliders.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/root.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

constexpr int kUiLayer = 5;
constexpr int kCards = 7;
constexpr float kCardGap = 500;  // UI units between card centres; cards are 300 wide

// A main camera and a UI root (1536 units high) with a 1200 x 400 clipping list at the screen centre: seven
// cards in a row under "Cards", each relaying to the scroll view.
class ScrollList : public MenuWorld {
   protected:
    // Must run before list(). The camera's half height of 7.68 against a root 1536 units high
    // makes one UI unit 0.01 world units; on a 1280 x 720 screen one pixel is about 2.13 UI units
    // (1536 / 720).
    void screen(int w, int hgt) {
        engine::Device::setScreenSize(w, hgt);
        makeMainCamera();
        engine::SceneObject* r = engine::createObject("UI Root");
        r->setLayer(kUiLayer);
        engine::SceneObject* cam = engine::createObject("Camera", r);
        cam->setLayer(kUiLayer);
        engine::Camera* c = cam->add<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 7.68f;
        // Objects, drawing and touches share one layer: an object left off it would be neither
        // drawn by this camera nor hit through the EventCamera.
        c->cullingMask = 1 << kUiLayer;
        c->depth = 1;
        cam->add<engine::ui::EventCamera>()->eventMask = 1u << kUiLayer;
        root = r->add<engine::ui::Root>();
        root->fit();
    }
    engine::SceneObject* ui(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* o = engine::createObject(name, parent);
        o->setLayer(kUiLayer);
        return o;
    }
    // The list with its cards; the content's component C (the adapter, the border adapter) is added last,
    // as the scene loader would create it after the children.
    template <class C = game::ScrollContentAdapter>
    C* list(bool vertical = false, bool withScrollView = true) {
        engine::SceneObject* p = ui("List", &root->object());
        panel = p->add<engine::ui::Panel>();
        panel->clipping = engine::ui::Clipping::Clip;
        panel->setClipRegion({0, 0, 1200, 400});
        engine::ui::colliders::addBox(*p, {1200, 400}, {});
        if (withScrollView) {
            view = p->add<engine::ui::ScrollView>();
            view->movement = vertical ? engine::ui::Movement::Vertical : engine::ui::Movement::Horizontal;
        }
        content = ui("Cards", p);
        // The widget reaches from -600 to 600 around the content's origin, while the card centres
        // run from 0 to 3000. The first end of the content is therefore the widget's edge, not the
        // edge of card 0 at -150.
        content->add<engine::ui::Widget>()->setSize(1200, 400);
        for (int i = 0; i < kCards; ++i) {
            engine::SceneObject* card = ui("Card" + std::to_string(i), content);
            card->transform().setLocalPosition(vertical ? engine::Vec3{0, -kCardGap * i, 0}
                                                        : engine::Vec3{kCardGap * i, 0, 0});
            card->add<engine::ui::Widget>()->setSize(300, 300);
            card->add<engine::BoxCollider>();
            card->get<engine::ui::Widget>()->resizeCollider();
            card->add<game::MyUIDragScrollView>();
        }
        return content->add<C>();
    }
    engine::Transform* card(int i) const { return content->transform().children()[static_cast<size_t>(i)]; }
    float panelX() const { return panel->transform().localPosition().x; }
    engine::Vec3 screenOf(const engine::Vec3& world) const {
        // The UI camera is found as the root's first child, which holds because screen() creates
        // it before list() adds the panel.
        return root->object()
            .transform()
            .children()
            .front()
            ->object()
            .get<engine::Camera>()
            ->worldToScreenPoint(world);
    }
    engine::Vec3 viewCentre() const {
        const auto c = panel->worldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    int nearestToCentre() const {
        int best = -1;
        float d = std::numeric_limits<float>::infinity();
        for (int i = 0; i < kCards; ++i) {
            // Strictly less keeps the lower index when two cards are equally far away.
            const float di = std::fabs(card(i)->position().x - viewCentre().x);
            if (di < d) {
                d = di;
                best = i;
            }
        }
        return best;
    }
    engine::ui::Root* root = nullptr;
    engine::ui::Panel* panel = nullptr;
    engine::ui::ScrollView* view = nullptr;
    engine::SceneObject* content = nullptr;
};

TEST_F(ScrollList, AQuickSwipeCentresTheCardPredictedAtRelease) {
    screen(1280, 720);
    game::ScrollContentAdapter* adapter = list();
    adapter->autoCenterType = game::AutoCenterType::Normal;
    h().runFrames(2, kDt);
    h().runFrames(100, kDt);  // the start's centring on the first card
    ASSERT_EQ(nearestToCentre(), 0);
    // The finger goes down on card 1, about 234 px right of the centre (500 * 720 / 1536), so that
    // card's relay gets the 360 px swipe.
    engine::Vec3 p = screenOf(card(1)->position());
    h().touchDown(0, p.x, p.y);
    h().runFrames(1, kDt);
    for (int i = 0; i < 6; ++i) {
        p.x -= 60;
        h().touchMove(0, p.x, p.y);
        h().runFrames(1, kDt);
    }
    const int nearAtRelease = nearestToCentre();
    h().touchUp(0, p.x, p.y);
    h().runFrames(1, kDt);
    ASSERT_TRUE(adapter->centeredObject);
    const std::string chosen = adapter->centeredObject->name();
    // Comparing the names as text follows the card order only while the indices have one digit, as
    // 0 to 6 do.
    EXPECT_GT(chosen, "Card" + std::to_string(nearAtRelease));  // further along than the card at the centre
    EXPECT_TRUE(adapter->isMoving);
    h().runFrames(150, kDt);
    EXPECT_EQ("Card" + std::to_string(nearestToCentre()), chosen);
    EXPECT_NEAR(adapter->centeredObject->transform().position().x, viewCentre().x, 0.01f);
}

TEST_F(ScrollList, ConstraintModeKeepsTheSpringInsideTheEnds) {
    screen(1280, 720);  // half the screen: 15.36 * 16/9 * 100 / 2 = 1365.33 units
    game::ScrollContentAdapter* adapter = list();
    h().runFrames(2, kDt);
    // Content from -600 (the content widget) to 3150: limits N(-1365.33) and N(1365.33 - 3750).
    EXPECT_EQ(adapter->scrollLimits, (engine::Vec4{-1365, -2385, 0, 0}));
    // Centring card i without limits would need a panel offset of -500 * i. Cards 0 to 2 (down to
    // -1000) would stop short of -1365, and cards 5 and 6 (-2500 and -3000) would pass -2385, so
    // only cards 3 and 4 can reach the middle.
    for (int i = 0; i < kCards; ++i) {
        const float x = adapter->GetCenterOffset(card(i)).x;
        EXPECT_GE(x, -2385) << i;
        EXPECT_LE(x, -1365) << i;
    }
    view->moveAbsolute({-1000, 0, 0});  // pulled past the first end
    ASSERT_FLOAT_EQ(panelX(), -1000);
    // At -1000 card 2 lies in the middle, yet beyond an end the end card is the one chosen, and
    // the spring aims at the limit, not at the card.
    adapter->Recenter();
    EXPECT_EQ(adapter->centeredObject.get(), &card(0)->object());
    EXPECT_FLOAT_EQ(panel->object().get<engine::ui::PanelSpring>()->target.x, -1365);
    view->moveAbsolute({-2500, 0, 0});  // past the last end
    adapter->Recenter();
    EXPECT_EQ(adapter->centeredObject.get(), &card(kCards - 1)->object());
    EXPECT_FLOAT_EQ(panel->object().get<engine::ui::PanelSpring>()->target.x, -2385);
}

TEST_F(ScrollList, AtTheOverDragLimitPullingOutDoesNothingAndPullingBackMoves) {
    screen(1280, 720);
    list();
    h().runFrames(2, kDt);
    view->resetPosition();
    game::MyUIDragScrollView* relay = card(0)->object().get<game::MyUIDragScrollView>();
    ASSERT_TRUE(relay->isConstraint);
    float pulled = 0;
    // The relay is asked directly, without touches, and the test applies each step itself. The
    // loop leaves off at the first zero step; the count of 100 keeps it finite if none comes.
    for (int i = 0; i < 100; ++i) {  // past the first end, 50 px at a time
        const engine::Vec3 step = relay->ConstrainedStep({50, 0});
        if (step.x == 0) break;
        view->moveRelative(step);
        pulled += step.x;
    }
    const engine::Bounds b = view->bounds();
    // The constrain offset is the way the content would have to go to fill the view again, so its
    // length is the over-drag: 200 units at most.
    EXPECT_NEAR(panel->calculateConstrainOffset(b.min().xy(), b.max().xy()).length(), 200, 0.5f);
    EXPECT_FLOAT_EQ(relay->ConstrainedStep({50, 0}).x, 0);
    EXPECT_LT(relay->ConstrainedStep({-50, 0}).x, 0);
    EXPECT_GT(pulled, 0);
}

TEST_F(ScrollList, ARelayWithoutADragRateWarnsAndUsesTwoHundred) {
    screen(1280, 720);
    list();
    game::MyUIDragScrollView* relay = card(2)->object().get<game::MyUIDragScrollView>();
    // Set before the first frame, because the rate is checked when that frame runs.
    relay->dragRate = 0;
    h().runFrames(1, kDt);
    EXPECT_EQ(logCount("dragRate must be above 0; 200 is used"), 1);
    EXPECT_EQ(relay->dragRate, 200);
    // Screen height over the camera's half height, then over the rate: 720 / 7.68 = 93.75, and
    // 93.75 / 200 = 0.46875.
    EXPECT_FLOAT_EQ(relay->dragDivisor, 720 / 7.68f / 200);
}

TEST_F(ScrollList, WithoutAScrollViewTheAdapterWarnsAndSwitchesOff) {
    screen(1280, 720);
    game::ScrollContentAdapter* adapter = list(false, false);
    h().runFrames(1, kDt);
    EXPECT_EQ(logCount("ScrollContentAdapter requires ScrollView on a parent object in order to work"), 1);
    EXPECT_FALSE(adapter->enabled());
}

struct WidenCase {
    const char* name;
    int width, height;
    bool border;  // ContentBorderAdapter, else the adapter's padding
    bool vertical;
    engine::Vec2 grow;   // of the content widget
    engine::Vec2 shift;  // of every card
};

class Widening : public ScrollList, public ::testing::WithParamInterface<WidenCase> {};

TEST_P(Widening, GrowsTheContentAndMovesTheCards) {
    const WidenCase& c = GetParam();
    screen(c.width, c.height);
    if (c.border)
        list<game::ContentBorderAdapter>(c.vertical);
    else
        list(c.vertical);
    h().runFrames(1, kDt);
    const engine::Vec2 size = content->get<engine::ui::Widget>()->size();
    EXPECT_FLOAT_EQ(size.x - 1200, c.grow.x);
    EXPECT_FLOAT_EQ(size.y - 400, c.grow.y);
    // The last card stands for the row: its home is 3000 units along the list's axis, and the
    // distance from there is the shift.
    const engine::Vec3 last = card(kCards - 1)->localPosition();
    const engine::Vec3 home = c.vertical ? engine::Vec3{0, -kCardGap * (kCards - 1), 0}
                                         : engine::Vec3{kCardGap * (kCards - 1), 0, 0};
    EXPECT_FLOAT_EQ(last.x - home.x, c.shift.x);
    EXPECT_FLOAT_EQ(last.y - home.y, c.shift.y);
}

// With padding the shift is half the growth, 150 for 300, and points down in a vertical list. In
// both border rows it is half the growth less 175: 830 / 2 - 175 = 240 and 1514 / 2 - 175 = 582. A
// 1584 x 720 screen is padded, a 1280 x 720 one is not.
INSTANTIATE_TEST_SUITE_P(
    , Widening,
    ::testing::Values(WidenCase{"BorderFourByThree", 1024, 768, true, false, {830, 0}, {240, 0}},
                      WidenCase{"BorderSixteenByNine", 1280, 720, true, false, {1514, 0}, {582, 0}},
                      WidenCase{"PadWide", 1584, 720, false, false, {300, 0}, {150, 0}},
                      WidenCase{"PadTallVertical", 720, 1584, false, true, {0, 300}, {0, -150}},
                      WidenCase{"NoPadSixteenByNine", 1280, 720, false, false, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<WidenCase>& i) { return std::string(i.param.name); });

TEST_F(ScrollList, CardPicturesSlideOnlyWhileTheCardIsWithinAnAspectOfTheMiddle) {
    screen(1280, 720);
    const float aspect = engine::Camera::main()->aspect();
    engine::SceneObject* cardObject = engine::createObject("Card");
    auto* move = cardObject->add<game::CardMove>();
    engine::SceneObject* picture = engine::createObject("Picture", cardObject);
    auto* slide = picture->add<game::CardCarMoveByPosition>();
    slide->leftLocalPosition = {-1, 2};
    slide->rightLocalPosition = {1, 4};
    move->moveItems = {slide};
    struct At {
        float x;
        engine::Vec3 expected;
    };
    // The share of the way from left to right is 0.5 + x / (2 * aspect), so x = aspect / 2 gives
    // 0.75, which is (0.5, 3.5). At the full aspect on either side the picture is not moved. Those
    // two rows expect what the second row left behind, so the order of the rows matters.
    for (const At& at : {At{0, {0, 3, 0}}, At{aspect * 0.5f, {0.5f, 3.5f, 0}}, At{aspect, {0.5f, 3.5f, 0}},
                         At{-aspect, {0.5f, 3.5f, 0}}, At{-aspect * 0.5f, {-0.5f, 2.5f, 0}}}) {
        cardObject->transform().setPosition({at.x, 0, 0});
        h().runFrames(1, kDt);
        const engine::Vec3 p = picture->transform().localPosition();
        EXPECT_NEAR(p.x, at.expected.x, 1e-4f) << at.x;
        EXPECT_NEAR(p.y, at.expected.y, 1e-4f) << at.x;
        EXPECT_FLOAT_EQ(p.z, 0) << at.x;
    }
}

}  // namespace
}  // namespace menutest
