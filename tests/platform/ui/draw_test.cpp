/*
 * Checks what the UI hands to the renderer: which widgets enter a camera's draw list, in which
 * order, with which clip rectangle and final alpha. The fixture uses a small 320 x 180 screen so
 * that clip edges can be worked out in whole pixels. Tests add panels and white textures, run
 * frames, build the list for the UI camera and look items up by their source widget. One test also
 * renders to an offscreen image and reads pixels back.
 */
#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/panel.h"
#include "platform/ui/texture.h"
#include "platform/ui/widget_batch.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

// Pixels per UI unit on a 180-pixel-high screen.
constexpr float kPx = 180.f / 1536.f;

class Draw : public ::testing::Test, public UiWorld {
   public:
    Draw() : UiWorld(320, 180) {}

    Texture* textureWidget(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        SceneObject* o = host->world().createObject(name, parent);
        o->setLayer(kUiLayer);
        o->transform().setLocalPosition({centre.x, centre.y, 0});
        auto* t = o->add<Texture>();
        // Solid white lets the capture test compare pixels exactly.
        t->setMainTexture(Texture2D::solid(4, 4, Color::white()));
        t->setSize(size.x, size.y);
        return t;
    }
    SceneObject* panelObject(const std::string& name, int depth) {
        SceneObject* o = host->world().createObject(name, &root->object());
        o->setLayer(kUiLayer);
        o->add<Panel>()->depth = depth;
        return o;
    }
    // Returns null if the widget was not drawn, which is how tests detect culling. The result
    // points into the list, so use it before the list is built again.
    const DrawItem* itemOf(const DrawList& list, const Component* source) {
        for (const DrawItem& it : list.items())
            if (it.source == source) return &it;
        return nullptr;
    }
};

TEST_F(Draw, WidgetHalfOutsideTheClipIsCutAtTheClipLine) {
    // captureScreen() below needs this backend, so the test stops here if it cannot be set up.
    ASSERT_TRUE(RenderSystem::current().useOffscreenBackend(320, 180));
    SceneObject* p = panelObject("Clip", 0);
    Panel* panel = p->get<Panel>();
    panel->clipping = Clipping::Clip;
    // Centre and size in UI units: x runs from -400 to 0, so the right edge falls on the screen's
    // middle, pixel 160.
    panel->setClipRegion({-200, 0, 400, 600});  // the left half of the screen's middle
    Texture* t = textureWidget("Half", p, {0, 0}, {400, 200});
    frames();

    const DrawList& list = RenderSystem::current().buildCameraList(*root->uiCamera());
    const DrawItem* item = itemOf(list, t);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Widget);
    ASSERT_TRUE(item->clip.on);
    // 400 units are 46.875 px, so the left edge is 113.125, rounded to 113.
    EXPECT_EQ(item->clip.x, static_cast<int>(std::lround(160 - 400 * kPx)));
    EXPECT_EQ(item->clip.x + item->clip.w, 160);
    EXPECT_EQ(item->clip.y, static_cast<int>(std::lround(90 - 300 * kPx)));
    // Edges are rounded, not the height: 54.84 becomes 55 and 125.16 becomes 125, which gives a
    // height of 70.
    EXPECT_EQ(item->clip.y + item->clip.h, static_cast<int>(std::lround(90 + 300 * kPx)));

    auto shot = RenderSystem::current().captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getPixel32(150, 90), Color32(255, 255, 255, 255));  // inside the clip
    EXPECT_EQ(shot->getPixel32(159, 90), Color32(255, 255, 255, 255));
    // The widget itself reaches x = 206, so the pixels at 161 and 175 are missing because of the
    // clip and not because the texture ends.
    EXPECT_NE(shot->getPixel32(161, 90), Color32(255, 255, 255, 255));  // cut at the clip line
    EXPECT_NE(shot->getPixel32(175, 90), Color32(255, 255, 255, 255));
}

TEST_F(Draw, ZeroClipAndOutsideWidgetsAreNotDrawn) {
    SceneObject* p = panelObject("Zero", 0);
    Panel* panel = p->get<Panel>();
    panel->clipping = Clipping::Clip;
    panel->setClipRegion({0, 0, -10, 100});
    // A negative width is stored as 0, and a clip of zero width hides everything in the panel.
    EXPECT_EQ(panel->clipRegion().z, 0);
    Texture* hidden = textureWidget("Hidden", p, {0, 0}, {100, 100});
    SceneObject* q = panelObject("Small", 1);
    q->get<Panel>()->clipping = Clipping::Clip;
    q->get<Panel>()->setClipRegion({0, 0, 100, 100});
    // Spans x from 450 to 550 while the clip ends at 50, so no part of it is left to draw.
    Texture* outside = textureWidget("Outside", q, {500, 0}, {100, 100});
    Texture* inside = textureWidget("Inside", q, {0, 0}, {50, 50});
    frames();
    const DrawList& list = RenderSystem::current().buildCameraList(*root->uiCamera());
    EXPECT_EQ(itemOf(list, hidden), nullptr);
    EXPECT_EQ(itemOf(list, outside), nullptr);
    EXPECT_NE(itemOf(list, inside), nullptr);
    EXPECT_FALSE(q->get<Panel>()->isVisible(*outside));
    EXPECT_TRUE(q->get<Panel>()->isVisible(*inside));
}

TEST_F(Draw, PanelsByDepthThenWidgetsByDepthThenHierarchy) {
    SceneObject* back = panelObject("Back", 1);  // made first, drawn last (higher depth)
    SceneObject* front = panelObject("Front", 0);
    SceneObject* tie = panelObject("Tie", 0);  // same depth as Front, made later
    Texture* b1 = textureWidget("b1", back, {0, 0}, {10, 10});
    Texture* f2 = textureWidget("f2", front, {0, 0}, {10, 10});
    f2->setDepth(2);
    Texture* f1 = textureWidget("f1", front, {0, 0}, {10, 10});
    f1->setDepth(1);
    Texture* f1b = textureWidget("f1b", front, {0, 0}, {10, 10});
    f1b->setDepth(1);
    Texture* t0 = textureWidget("t0", tie, {0, 0}, {10, 10});
    Texture* r0 =
        textureWidget("r0", &root->object(), {0, 0}, {10, 10});  // the root acts as a panel of depth 0
    r0->setDepth(-1);
    frames();
    // Building the list is what fills lastDrawn(), so it has to come before the batch is read.
    RenderSystem::current().buildCameraList(*root->uiCamera());
    auto* batch = root->object().get<WidgetBatch>();
    ASSERT_NE(batch, nullptr);
    // Back to front. The root and its panels Front and Tie share depth 0, so hierarchy order
    // decides among them. Within Front, f1 and f1b tie at 1 and keep their order ahead of f2. Back
    // has depth 1 and comes last.
    std::vector<const Widget*> expected{r0, f1, f1b, f2, t0, b1};
    EXPECT_EQ(batch->lastDrawn(), expected);
}

TEST_F(Draw, AlphaIsClampedAndMultipliedByPanels) {
    SceneObject* p = panelObject("Faded", 0);
    p->get<Panel>()->alpha = 0.5f;
    Texture* t = textureWidget("W", p, {0, 0}, {10, 10});
    t->setAlpha(255);  // stored as given
    EXPECT_EQ(t->alpha(), 255);
    // The widget's alpha is limited to 1 before the panel's 0.5 is applied. Limiting only the
    // product, 127.5, would give 1.
    EXPECT_NEAR(t->drawColor().a, 0.5f, 1e-6f);
    t->setColor({1, 1, 1, 0.5f});
    EXPECT_NEAR(t->drawColor().a, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace engine::ui::testing
