/*
 * Drives a scroll view with simulated touches and checks where its content ends up. The Scroll
 * fixture builds one panel with ten cards; drag() feeds touch moves a frame at a time, and the
 * drag-finished callback notes momentum and position at the release, before a spring or glide
 * changes them. Tests compare later positions with these, and some add a CenterOnChild or a
 * ScrollBar to the same view. Touches are in screen pixels and positions in UI units, with 1536 /
 * 720 = 2.133 units to a pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/center_on_child.h"
#include "platform/ui/colliders.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

// A 600 x 300 clipping panel at the screen centre with ten 200-unit cards 250 apart, the first at the left.
class Scroll : public UiFixture {
   public:
    Scroll() {
        SceneObject* p = host->world().createObject("Scroll", &root->object());
        p->setLayer(kUiLayer);
        panel = p->add<Panel>();
        panel->clipping = Clipping::Clip;
        // The window spans x = -300 to 300. The cards are centred at -200 to 2050, so the content
        // covers -300 to 2150, which is 2450 units, and can scroll by 2450 - 600 = 1850.
        panel->setClipRegion({0, 0, 600, 300});
        colliders::addBox(*p, {600, 300}, {});
        view = p->add<ScrollView>();
        content = host->world().createObject("Content", p);
        content->setLayer(kUiLayer);
        for (int i = 0; i < 10; ++i) {
            SceneObject* c = host->world().createObject("Card" + std::to_string(i), content);
            c->setLayer(kUiLayer);
            c->transform().setLocalPosition({-200.f + 250.f * i, 0, 0});
            c->add<Widget>()->setSize(200, 200);
        }
        view->onDragFinished.add([this] {
            ++dragFinished;
            releaseMomentum = view->currentMomentum();
            releasePosition = view->transform().localPosition();
        });
        frames();
    }
    // A touch dragged by dx pixels per frame for n frames from the screen centre, then released.
    void drag(float dx, int n, int holdFrames = 0) {
        // The centre of the 1280 x 720 screen, which lies over the panel.
        Vec2 p{640, 360};
        host->touchDown(0, p.x, p.y);
        frames();
        for (int i = 0; i < n; ++i) {
            p.x += dx;
            host->touchMove(0, p.x, p.y);
            frames();
        }
        // With holdFrames at 0 the release follows straight on the last move; otherwise the finger
        // rests first and the momentum dies down.
        frames(holdFrames);
        host->touchUp(0, p.x, p.y);
        frames();
    }
    // The view shifts its own object, which carries the cards along as its descendants.
    float x() const { return view->transform().localPosition().x; }

    Panel* panel = nullptr;
    ScrollView* view = nullptr;
    SceneObject* content = nullptr;
    int dragFinished = 0;
    Vec3 releaseMomentum, releasePosition;
};

TEST_F(Scroll, DragBeyondTheStartSpringsBackAtStrength13) {
    drag(20, 10);  // to the right: past the first card
    EXPECT_EQ(dragFinished, 1);
    EXPECT_GT(releasePosition.x, 1);
    PanelSpring* spring = view->object().get<PanelSpring>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->strength, 13);
    host->runFor(2);
    EXPECT_NEAR(x(), 0, 0.11f);
    EXPECT_LT(view->constrainOffset().length(), 0.11f);
    // On arrival the spring is switched off but stays on the object, so the pointer still holds.
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(dragFinished, 1);
}

TEST_F(Scroll, HalfRateBeyondTheBounds) {
    // UI units per pixel. The expected 10k + 5k is 15 x 2.133 = 32 units; the four moves before
    // the drag starts are not made up for.
    float k = 1536.f / 720.f;
    drag(10, 6);  // the drag starts on the fifth move (50 px > 40)
    // The fifth move starts at the bound (full rate), the sixth goes on beyond it (half rate).
    EXPECT_NEAR(releasePosition.x, 10 * k + 5 * k, 0.01f);
}

TEST_F(Scroll, MomentumGlideEndsWherePredicted) {
    view->dragEffect = DragEffect::Momentum;
    // With the bounds off nothing pulls the content back, so the glide alone decides where it
    // ends.
    view->restrictWithinPanel = false;
    drag(-30, 12);
    ASSERT_EQ(dragFinished, 1);
    ASSERT_LT(releaseMomentum.x, -100);
    // springDampen slows the vector it is given, so it works on a copy. Its step is capped at one
    // second, by which time strength 9 has left 0.991^1000, about 0.0001, of the speed. The
    // predicted distance is therefore about 0.11 times the release velocity.
    Vec3 v = releaseMomentum;
    float predicted = releasePosition.x + springDampen(v, 9, 2).x;
    int stopped = 0;
    view->onStoppedMoving.add([&] { ++stopped; });
    host->runFor(3);
    EXPECT_NEAR(x(), predicted, 1.f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(view->isGliding());
}

TEST_F(Scroll, MomentumIsTheAverageDragVelocity) {
    // The expected speed is 10 x 2.133 x 60 = 1280 units a second, with 64 allowed either way. It
    // is read while the finger is still down, after half a second of even movement.
    float k = 1536.f / 720.f;
    Vec2 p{640, 360};
    host->touchDown(0, p.x, p.y);
    frames();
    for (int i = 0; i < 30; ++i) {
        p.x -= 10;
        host->touchMove(0, p.x, p.y);
        frames();
    }
    // 10 px a frame at 60 frames a second.
    EXPECT_NEAR(view->currentMomentum().x, -10 * k * 60, 10 * k * 60 * 0.05f);
    host->touchUp(0, p.x, p.y);
    frames();
}

TEST_F(Scroll, CenterOnChildCentresTheNearestChild) {
    auto* centre = content->add<CenterOnChild>();
    SceneObject* chosen = nullptr;
    int finished = 0;
    centre->onCenter.add([&](SceneObject* o) { chosen = o; });
    centre->onFinished.add([&] { ++finished; });
    // By the end of this frame the component is registered with the view above it; disabling it at
    // the end of the test clears that link.
    frames();
    EXPECT_EQ(view->centerOnChild.get(), centre);
    drag(-20, 10, 30);  // held still before the release, so there is no glide to predict
    ASSERT_NE(chosen, nullptr);
    host->runFor(2);
    // Panel and view sit on the same object, so card positions and clip bounds can be compared in
    // its local space.
    Vec3 inPanel = view->transform().toLocalPoint(chosen->transform().position());
    Vec2 centreLocal = (panel->clipMin() + panel->clipMax()) * 0.5f;
    EXPECT_NEAR(inPanel.x, centreLocal.x, 0.2f);
    EXPECT_EQ(centre->centeredObject.get(), chosen);
    EXPECT_EQ(finished, 1);
    // No other card is nearer the centre.
    for (Transform* c : content->transform().children()) {
        float d = std::fabs(view->transform().toLocalPoint(c->position()).x - centreLocal.x);
        EXPECT_GE(d + 0.2f, std::fabs(inPanel.x - centreLocal.x));
    }
    centre->setEnabled(false);
    EXPECT_EQ(view->centerOnChild.get(), nullptr);
}

TEST_F(Scroll, MoveRelativeShiftsTheClipTheOtherWay) {
    Vec2 before = panel->clipOffset();
    // The corners have to stay put in the world: the object moves by 50 and the clip offset goes
    // back by 50, so the content slides under a fixed window.
    auto cornersBefore = panel->worldCorners();
    view->moveRelative({50, -20, 0});
    EXPECT_NEAR(x(), 50, 1e-4f);
    EXPECT_NEAR(panel->clipOffset().x, before.x - 50, 1e-4f);
    EXPECT_NEAR(panel->clipOffset().y, before.y + 20, 1e-4f);
    auto cornersAfter = panel->worldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(approxEqual(cornersBefore[i], cornersAfter[i], 1e-4f));
}

TEST_F(Scroll, ScrollBarFollowsAndDrivesTheContent) {
    SceneObject* b = host->world().createObject("Bar", &root->object());
    b->setLayer(kUiLayer);
    // At y = -400 the bar lies below the panel, whose lower edge is at -150, so a touch on the bar
    // misses the view's box.
    b->transform().setLocalPosition({0, -400, 0});
    b->add<Widget>()->setSize(600, 40);
    colliders::addBox(*b, {600, 40}, {});
    auto* bar = b->add<ScrollBar>();
    view->horizontalScrollBar = bar;
    int finished = 0;
    bar->onDragFinished.add([&] { ++finished; });
    frames();
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
    view->moveRelative({-925, 0, 0});  // half of the 1850 units of room
    frames();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    // Moves the view within the call; no frame runs before the check.
    bar->setValue(1);
    EXPECT_NEAR(x(), -1850, 1e-2f);
    EXPECT_LT(view->constrainOffset().length(), 1e-2f);
    // Dragging the bar 60 px to the left: 128 units of a 600-unit bar.
    float barY = 360 - 400 * 720.f / 1536;
    host->touchDown(0, 640, barY);
    frames();
    for (int i = 1; i <= 3; ++i) {
        host->touchMove(0, 640 - 20.f * i, barY);
        frames();
    }
    host->touchUp(0, 580, barY);
    frames();
    EXPECT_EQ(finished, 1);
    EXPECT_LT(bar->value(), 1);
    EXPECT_EQ(dragFinished, 0);  // the view's own drag did not run
}

TEST_F(Scroll, MissingPanelOrScrollViewDisablesWithAWarning) {
    SceneObject* lone = host->world().createObject("Lone", &root->object());
    auto* sv = lone->add<ScrollView>();
    SceneObject* orphan = host->world().createObject("Orphan", &root->object());
    auto* coc = orphan->add<CenterOnChild>();
    // After this frame both components have warned once and switched themselves off.
    frames();
    EXPECT_FALSE(sv->enabled());
    EXPECT_FALSE(coc->enabled());
    EXPECT_EQ(host->capture().count(log::Kind::Warning, "has no panel"), 1);
    EXPECT_EQ(host->capture().count(log::Kind::Warning, "no scroll view"), 1);
}

}  // namespace
}  // namespace engine::ui::testing
