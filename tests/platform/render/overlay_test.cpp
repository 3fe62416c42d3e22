/*
 * Checks GUI overlay drawing and debug lines, through recorded frames and, in the first test,
 * through real pixels. Fader issues its draws from onGui, the engine runs that once per frame, and
 * the recorder's newest frame then shows what the pass collected. Frames must run before the
 * recorder or the screen is read.
 */
#include <gtest/gtest.h>

#include "platform/render/debug_draw.h"
#include "platform/render/gui_overlay.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Draws a white fade and a marker over the screen while frames remain.
class Fader : public ComponentT<Fader> {
   public:
    int frames = 1, passes = 0;
    float alpha = 0.5f;
    std::shared_ptr<Texture2D> white = test::RenderFixture::texture("white");
    std::shared_ptr<Texture2D> mark = test::RenderFixture::texture("mark", Color(0, 0, 0, 1));
    void onGui() override {
        ++passes;
        // The pass is counted before this check, so passes also covers frames in which nothing is
        // drawn. With frames = 1 the first pass draws and the second returns here.
        if (frames-- <= 0) return;
        gui::drawTexture({0, 0, 320, 180}, white, Color(1, 1, 1, alpha));
        gui::drawTexture({0, 0, 10, 10}, mark);
    }
};

TEST(Overlay, DrawnInCallOrderOverEveryCameraAndEmptiedEachPass) {
    test::RenderFixture fx(320, 180);
    ASSERT_TRUE(fx.rs().useOffscreenBackend(320, 180));
    Camera* back = fx.camera("back");
    back->backgroundColor = Color(0, 0, 1, 1);
    Camera* front = fx.camera("front");
    front->depth = 5;
    // Keeps the picture of the back camera, so the blue background can still be seen under the
    // fade.
    front->clearFlags = ClearFlags::Nothing;
    fx.sprite("s")->sprite = Sprite::whole(test::RenderFixture::texture("red", Color(1, 0, 0, 1)), 1);
    auto* fader = createObject("fader")->add<Fader>();

    fx.headless.runFrames(1);
    const RecordedFrame* f = fx.rs().recorder().last();
    ASSERT_EQ(f->overlay.size(), 2u);
    EXPECT_EQ(f->overlay[0].texture, "white");
    EXPECT_EQ(f->overlay[1].texture, "mark");
    auto screen = fx.rs().captureScreen();
    // Pixels from the bottom-left: the top-left 10x10 mark is at rows 170..179.
    EXPECT_EQ(screen->getPixel32(2, 177), Color32(0, 0, 0));
    Color32 fadedBlue = screen->getPixel32(20, 20);
    // Half white over blue (0, 0, 255) gives red 0.5 * 255 = 128 and leaves blue at 255. Over the
    // red sprite it is green that rises to 128.
    EXPECT_NEAR(fadedBlue.r, 128, 2);
    EXPECT_NEAR(fadedBlue.b, 255, 1);
    Color32 fadedRed = screen->getPixel32(160, 90);  // the sprite, under the fade
    EXPECT_NEAR(fadedRed.r, 255, 1);
    EXPECT_NEAR(fadedRed.g, 128, 2);

    fx.headless.runFrames(1);
    EXPECT_TRUE(fx.rs().recorder().last()->overlay.empty());
    EXPECT_EQ(fader->passes, 2);  // one GUI pass per frame
}

TEST(Overlay, RecordedHeadlessAndDebugLinesExpire) {
    test::RenderFixture fx;
    fx.camera();
    createObject("fader")->add<Fader>()->frames = 3;
    debug::setOverlayVisible(true);
    debug::line({0, 0, 0}, {1, 1, 0}, Color::white());
    debug::wireBox({0, 0, 0}, {1, 1, 1}, Color(1, 0, 0, 1), 0.5f);
    // One line plus the 12 edges of the box.
    EXPECT_EQ(debug::lines().size(), 13u);
    fx.headless.runFrames(1);
    EXPECT_EQ(fx.rs().recorder().last()->overlay.size(), 2u);
    int debugItems = 0;
    for (auto& i : fx.rs().recorder().last()->cameras[0].items) debugItems += i.kind == DrawKind::DebugLine;
    // The camera looks along z, so the box's 4 edges in that direction shrink to points. The other
    // 8 and the single line make 9.
    EXPECT_EQ(debugItems, 9);               // the box edges along the view are points on the screen
    EXPECT_EQ(debug::lines().size(), 12u);  // the 0-second line lived one frame
    // Longer than the 0.5 seconds given to the box, so its edges expire too.
    fx.headless.runFor(0.6);
    EXPECT_TRUE(debug::lines().empty());
}

}  // namespace
