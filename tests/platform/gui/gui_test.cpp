/*
 * Runs immediate-mode GUI code inside a headless engine and checks what it returns, where items
 * land and what is drawn. A probe component calls the test's draw function from onGui. A test sets
 * that function, injects mouse input through the host, runs frames, and then reads its own
 * captured variables, the current GuiPass or a captured screen. Input is handled when a frame
 * runs, so injecting and running alternate. The draw functions capture test locals by reference,
 * so frames must run while those locals are alive.
 */
#include "platform/gui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/headless.h"
#include "platform/gui/gui_pass.h"
#include "platform/render/gui_overlay.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace engine::gui {
namespace {

class GuiProbe : public ComponentT<GuiProbe> {
   public:
    // May be empty, in which case onGui draws nothing, and may be replaced between frames.
    std::function<void()> draw;
    void onGui() override {
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
   protected:
    GuiTest() {
        EngineOptions o;
        o.device.screenWidth = 1280;
        // at() flips y against this same 720, so change both together. For example, at(150, 125)
        // gives y 595.
        o.device.screenHeight = 720;
        host = std::make_unique<Headless>(o);
        probe = host->world().createObject("gui")->add<GuiProbe>();
    }
    // Input positions are y up; GUI rectangles are y down.
    Vec2 at(float x, float yDown) const { return {x, 720 - yDown}; }
    // The pointer rests on the target for two frames before the press, because ImGui settles what
    // is hovered from the previous frame's layout. Press and release get separate frames so that
    // the GUI sees both states.
    void click(Vec2 p) {
        host->mouseMove(p.x, p.y);
        host->runFrames(2);
        host->mouseDown(0, p.x, p.y);
        host->runFrames(1);
        host->mouseUp(0, p.x, p.y);
        host->runFrames(2);
    }

    std::unique_ptr<Headless> host;
    // Not owned here: the scene object holds it, so it is valid only as long as host.
    GuiProbe* probe = nullptr;
};

TEST_F(GuiTest, ButtonClickedByInjectedMouseReturnsTrueOnce) {
    int clicks = 0;
    int64_t clickFrame = -1;
    probe->draw = [&] {
        if (button({100, 100, 200, 50}, "Press")) {
            ++clicks;
            clickFrame = Time::frameCount();
        }
    };
    host->runFrames(2);
    Vec2 p = at(150, 125);
    host->mouseMove(p.x, p.y);
    host->runFrames(2);
    host->mouseDown(0, p.x, p.y);
    host->runFrames(1);
    EXPECT_EQ(clicks, 0);  // a press alone is no click
    host->mouseUp(0, p.x, p.y);
    // The release is still queued at this point and is handled by the next frame, hence the count
    // plus one. Running five frames also shows that the click is not reported again.
    int64_t upFrame = Time::frameCount() + 1;
    host->runFrames(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickFrame, upFrame);
}

TEST_F(GuiTest, ButtonNotClickedWhenReleasedOutside) {
    int clicks = 0;
    probe->draw = [&] { clicks += button({100, 100, 200, 50}, "Press") ? 1 : 0; };
    host->runFrames(2);
    // The button spans x 100 to 300 and y 100 to 150, so p is inside it and q is well outside.
    Vec2 p = at(150, 125), q = at(600, 400);
    host->mouseMove(p.x, p.y);
    host->runFrames(2);
    host->mouseDown(0, p.x, p.y);
    host->runFrames(1);
    host->mouseMove(q.x, q.y);
    host->runFrames(1);
    host->mouseUp(0, q.x, q.y);
    host->runFrames(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuiTest, CalcHeightGrowsWithWrapping) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    GuiStyle wrap;
    wrap.fontSize = 20;
    wrap.wordWrap = true;
    GuiStyle noWrap = wrap;
    noWrap.wordWrap = false;
    // Without wrapping the width of 100 has no effect: one line is one font size high, 20. The
    // line break in the later "a\nb" makes two lines, 40.
    EXPECT_FLOAT_EQ(calcHeight(text, noWrap, 100), 20);
    float narrow = calcHeight(text, wrap, 100), wide = calcHeight(text, wrap, 300);
    EXPECT_GT(narrow, wide);
    EXPECT_GT(wide, 20);
    EXPECT_FLOAT_EQ(calcHeight(text, wrap, 5000), 20);
    EXPECT_FLOAT_EQ(calcHeight("a\nb", noWrap, 100), 40);
    // Tags take no room.
    EXPECT_FLOAT_EQ(calcHeight("<color=red>" + text + "</color>", wrap, 300), wide);
}

TEST_F(GuiTest, ZeroSizesDrawNothing) {
    GuiStyle tiny;
    tiny.fontSize = 0.5f;
    int clicks = 0;
    probe->draw = [&] {
        clicks += button({10, 10, 0, 30}, "zero width") ? 1 : 0;
        clicks += button({10, 10, 30, 0}, "zero height") ? 1 : 0;
        // This button does lie under the click at (20, 20), spanning 10 to 110 by 10 to 40, so a
        // count of 0 shows that the tiny font alone disables it.
        clicks += button({10, 10, 100, 30}, "small font", tiny) ? 1 : 0;
        label({10, 50, 0, 0}, "zero label");
        label({10, 50, 100, 30}, "small font", tiny);
        label("auto small", tiny);
        Vec2 scroll;
        beginScrollView({0, 0, 0, 0}, scroll, {0, 0, 500, 500});
        label({0, 0, 100, 20}, "inside a zero view");
        endScrollView();
    };
    click(at(20, 20));
    EXPECT_EQ(clicks, 0);
    // Proves that GUI passes ran, so the vertex count of 0 below means they drew nothing.
    EXPECT_GT(GuiPass::current().framesRun(), 0);
    EXPECT_EQ(GuiPass::current().lastVertexCount(), 0);
    EXPECT_FLOAT_EQ(calcHeight("x", tiny, 100), 0);

    // The counter-check: an ordinary label does raise the vertex count.
    probe->draw = [&] { label({10, 50, 100, 30}, "drawn"); };
    host->runFrames(1);
    EXPECT_GT(GuiPass::current().lastVertexCount(), 0);
}

TEST_F(GuiTest, HorizontalRowPlacesLabelThenButton) {
    Rect labelRect, buttonRect;
    int clicks = 0;
    probe->draw = [&] {
        beginHorizontal();
        label("Name:");
        // Read right after the item, since the next item replaces the last rectangle.
        labelRect = GuiPass::current().lastItemRect();
        if (button("Go")) ++clicks;
        buttonRect = GuiPass::current().lastItemRect();
        endHorizontal();
    };
    host->runFrames(2);
    EXPECT_GT(labelRect.width, 0);
    EXPECT_GE(buttonRect.x, labelRect.x + labelRect.width);
    EXPECT_FLOAT_EQ(buttonRect.y, labelRect.y);
    // The layout chooses the positions, so the clicks are aimed with the rectangles recorded in
    // the frames already run.
    click(at(labelRect.x + 2, labelRect.y + 2));
    EXPECT_EQ(clicks, 0);
    click(at(buttonRect.x + buttonRect.width / 2, buttonRect.y + buttonRect.height / 2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ScrollViewOffsetsContentAndSkipsHiddenLabels) {
    // Kept outside the draw function so that the test can change it between frames, and can check
    // that drawing alone leaves it at 100.
    Vec2 scroll{0, 100};
    Rect inner;
    probe->draw = [&] {
        beginScrollView({50, 50, 200, 100}, scroll, {0, 0, 200, 1000});
        label({0, 120, 100, 20}, "row");
        inner = GuiPass::current().lastItemRect();
        endScrollView();
    };
    host->runFrames(2);
    EXPECT_FLOAT_EQ(inner.x, 50);
    // View top plus content position minus scroll: 70, which is inside the view's 50 to 150.
    EXPECT_FLOAT_EQ(inner.y, 50 + 120 - 100);
    EXPECT_FLOAT_EQ(scroll.y, 100);
    int visibleVertices = GuiPass::current().lastVertexCount();
    // The row's top is now 50 + 120 - 600 = -430. The check below asks for fewer vertices and not
    // for none, whatever the view itself draws.
    scroll = {0, 600};  // the row is now far above the view
    host->runFrames(2);
    EXPECT_LT(GuiPass::current().lastVertexCount(), visibleVertices);
}

TEST_F(GuiTest, DrawsIntoTheSoftwareRendererAboveTheOverlay) {
    ASSERT_TRUE(RenderSystem::current().useOffscreenBackend(320, 180));
    probe->draw = [&] {
        // Drawn before the label, which therefore ends up on top. The null texture gives a plain
        // fill in the given colour.
        gui::drawTexture({0, 0, 320, 180}, nullptr, Color::black());  // the overlay covers the screen
        GuiStyle s;
        s.fontSize = 20;
        s.textColor = {1, 0, 0, 1};
        label({10, 10, 300, 40}, "MMMMMMMM", s);
    };
    host->runFrames(2);
    auto shot = RenderSystem::current().captureScreen();
    ASSERT_NE(shot, nullptr);
    int red = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            Color32 c = shot->getPixel32(x, y);
            // Limits instead of an exact red, because smoothed glyph edges blend red with the
            // black behind them.
            if (c.r > 128 && c.g < 64 && c.b < 64) ++red;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(shot->getPixel32(300, 20), Color32(0, 0, 0, 255));  // the overlay, not the label
}

TEST_F(GuiTest, GlyphsFirstNeededAfterTheAtlasWasSentAreSentToo) {
    ASSERT_TRUE(RenderSystem::current().useOffscreenBackend(320, 180));
    const char* text = "MM";
    probe->draw = [&] {
        GuiStyle s;
        s.fontSize = 20;
        s.textColor = {1, 0, 0, 1};
        label({10, 10, 300, 40}, text, s);
    };
    // These frames make the renderer take the atlas before the Han glyphs exist. If the texture
    // were not sent again after they are added, their texels would be blank and few red pixels
    // would be found.
    host->runFrames(2);
    text = "\xe8\xb7\x9f\xe9\x9a\x8f\xe9\x80\x9f";  // Han characters no earlier text used
    host->runFrames(2);
    auto shot = RenderSystem::current().captureScreen();
    ASSERT_NE(shot, nullptr);
    int red = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            Color32 c = shot->getPixel32(x, y);
            if (c.r > 128 && c.g < 64 && c.b < 64) ++red;
        }
    EXPECT_GT(red, 50);
}

TEST_F(GuiTest, UnbalancedCallsAreLoggedNotFatal) {
    // Two ends without a begin, then two begins without an end. The pass count of 3 shows that
    // every frame still finished its pass.
    probe->draw = [&] {
        endScrollView();
        endHorizontal();
        Vec2 scroll;
        beginScrollView({0, 0, 100, 100}, scroll, {0, 0, 100, 100});
        beginHorizontal();
    };
    host->runFrames(3);
    EXPECT_GE(host->capture().count(log::Kind::Warning, "gui:"), 3);
    EXPECT_EQ(GuiPass::current().framesRun(), 3);
}

TEST_F(GuiTest, RecorderKeepsTheLatestPassItemsOnlyWhenOn) {
    bool draw = true;
    probe->draw = [&] {
        if (!draw) return;
        GuiStyle s;
        s.fontSize = 18;
        Vec2 scroll{0, 30};
        beginScrollView({10, 20, 200, 100}, scroll, {0, 0, 200, 500});
        label({0, 40, 100, 20}, "<color=red>in</color>", s);
        endScrollView();
        button({300, 300, 60, 40}, "Go");
    };
    GuiPass& pass = GuiPass::current();
    host->runFrames(2);
    EXPECT_TRUE(pass.recorded().empty());  // off by default

    pass.setRecording(true);
    host->runFrames(2);
    // Two frames were recorded with a label and a button each, yet the size is 2 and not 4: a new
    // pass replaces the list. The scroll view is no entry of its own.
    ASSERT_EQ(pass.recorded().size(), 2u);
    // Refers into the pass's list, so use it before the next frame refills that list.
    const auto& l = pass.recorded()[0];
    EXPECT_EQ(l.kind, GuiPass::RecordedItem::Kind::Label);
    // The text is recorded with its tags, as the caller passed it.
    EXPECT_EQ(l.text, "<color=red>in</color>");
    EXPECT_FLOAT_EQ(l.fontSize, 18);
    EXPECT_FLOAT_EQ(l.rect.x, 10);
    EXPECT_FLOAT_EQ(l.rect.y, 20 + 40 - 30);  // screen position, scroll applied
    const auto& b = pass.recorded()[1];
    EXPECT_EQ(b.kind, GuiPass::RecordedItem::Kind::Button);
    EXPECT_EQ(b.rect, (Rect{300, 300, 60, 40}));

    draw = false;
    host->runFrames(1);
    EXPECT_TRUE(pass.recorded().empty());  // a pass without items
}

}  // namespace
}  // namespace engine::gui
