/*
 * Checks reading rendered pixels back into textures, from temporary render targets, from the
 * screen and from queued captures. The tests look both at the recorder, which lists the cameras
 * and objects drawn, and at the pixels themselves. Target lifetime matters throughout: a target
 * must be read before it is released, and the screen is read inside an end-of-frame routine.
 */
#include <gtest/gtest.h>

#include "platform/time/routine.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// The in-race photo path: temporary target, render, read back, restore, release.
std::shared_ptr<Texture2D> capture(Camera& cam, SceneObject& marker, int w, int h) {
    // Hidden before the render and shown again at the end, so the marker is missing from the photo
    // but not from later frames.
    marker.setActive(false);
    auto saved = cam.targetTexture;
    auto target = RenderTarget::acquireTemporary(w, h);
    cam.targetTexture = target;
    cam.render();
    auto photo = Texture2D::create(w, h, TextureFormat::RGB24);
    photo->filterMode = FilterMode::Point;
    photo->readPixels(target.get(), {0, 0, float(w), float(h)}, 0, 0);
    photo->apply();
    cam.targetTexture = saved;
    // Released after the pixels are copied out and the camera has its old target back; a released
    // target refuses to be read.
    RenderTarget::release(target);
    marker.setActive(true);
    return photo;
}

// Counts exact matches only, so blended or filtered edge pixels are left out.
int countPixels(const Texture2D& t, Color32 c) {
    int n = 0;
    for (auto& p : t.pixels32()) n += (p == c);
    return n;
}

TEST(Capture, PhotoLeavesTheHiddenMarkerOutAndRestoresEverything) {
    // Runs once with the offscreen backend, which draws the sprites, and once without it, where
    // the photo shows just the background colour.
    for (bool software : {true, false}) {
        test::RenderFixture fx;
        if (software) {
            ASSERT_TRUE(fx.rs().useOffscreenBackend(1280, 720));
        }
        Camera* cam = fx.camera();
        cam->backgroundColor = Color(0, 0, 1, 1);
        auto* scenery = fx.sprite("scenery", {-3, 0, 0});
        scenery->sprite = Sprite::whole(test::RenderFixture::texture("green", Color(0, 1, 0, 1)), 2);
        auto* marker = fx.sprite("marker", {3, 0, 0});
        marker->sprite = Sprite::whole(test::RenderFixture::texture("red", Color(1, 0, 0, 1)), 2);
        fx.headless.runFrames(1);

        auto photo = capture(*cam, marker->object(), 64, 36);
        EXPECT_EQ(photo->width(), 64);
        EXPECT_EQ(photo->height(), 36);
        EXPECT_EQ(photo->format(), TextureFormat::RGB24);
        EXPECT_EQ(photo->filterMode, FilterMode::Point);
        // The explicit render is recorded after the frame's own camera, so the capture is the last
        // entry.
        const RecordedCamera& shot = fx.rs().recorder().last()->cameras.back();
        EXPECT_TRUE(shot.toTarget);
        EXPECT_EQ(shot.width, 64);
        EXPECT_EQ(shot.objectOrder(), (std::vector<std::string>{"scenery"}));
        EXPECT_EQ(countPixels(*photo, Color32(255, 0, 0)), 0);
        if (software) {
            EXPECT_GT(countPixels(*photo, Color32(0, 255, 0)), 0);
        } else {
            EXPECT_EQ(countPixels(*photo, Color32(0, 0, 255)), 64 * 36);  // the target holds the background
        }
        EXPECT_EQ(cam->targetTexture, nullptr);
        EXPECT_TRUE(marker->object().isActiveSelf());
        // The released target waits in the pool. A second capture of the same size must take it
        // out and put it back, so the count stays at 1 instead of growing.
        EXPECT_EQ(RenderTarget::pooledCount(), 1);
        capture(*cam, marker->object(), 64, 36);
        EXPECT_EQ(RenderTarget::pooledCount(), 1);  // the same target came back
    }
}

TEST(Capture, RefusesWhatCannotBeRead) {
    test::RenderFixture fx;
    log::Capture logs;
    Camera::render(nullptr);
    EXPECT_EQ(logs.count(log::Kind::Error, "Camera::render"), 1);

    auto target = RenderTarget::acquireTemporary(8, 8);
    RenderTarget::release(target);
    auto t = Texture2D::solid(8, 8, Color(1, 1, 0, 1));
    // A refused read must leave the texture as it was, which the yellow pixel below confirms.
    EXPECT_FALSE(t->readPixels(target.get(), {0, 0, 8, 8}, 0, 0));
    EXPECT_EQ(t->getPixel32(3, 3), Color32(255, 255, 0));
    EXPECT_FALSE(t->readPixels(nullptr, {0, 0, 8, 8}, 0, 0));  // the screen, outside an end-of-frame routine
    EXPECT_EQ(logs.count(log::Kind::Error, "readPixels"), 2);

    // A rectangle partly outside the source is clipped, the rest of the texture untouched.
    auto live = RenderTarget::acquireTemporary(8, 8);
    live->clearColor = Color32(0, 0, 0);
    // The source rectangle runs from 4 to 12 in an 8 x 8 target, so 4 x 4 pixels remain. They land
    // at (0, 0) to (3, 3), and (4, 4) keeps its yellow.
    EXPECT_TRUE(t->readPixels(live.get(), {4, 4, 8, 8}, 0, 0));
    EXPECT_EQ(t->getPixel32(0, 0), Color32(0, 0, 0));
    EXPECT_EQ(t->getPixel32(3, 3), Color32(0, 0, 0));
    EXPECT_EQ(t->getPixel32(4, 4), Color32(255, 255, 0));
    EXPECT_EQ(logs.count(log::Kind::Warning, "clipped"), 1);
}

// Reads the screen from a routine started in onStart. The result is kept in ok and shot, so the
// test can check it after the frames have run.
class ScreenReader : public ComponentT<ScreenReader> {
   public:
    std::shared_ptr<Texture2D> shot = Texture2D::create(4, 4, TextureFormat::RGB24);
    bool ok = false;
    void onStart() override { startRoutine(read()); }
    Routine read() {
        // A null source means the screen, which is readable at this point of the frame; the same
        // call from plain test code is refused.
        co_await wait::endOfFrame();
        ok = shot->readPixels(nullptr, {0, 0, 4, 4}, 0, 0);
    }
};

TEST(Capture, ScreenIsReadableInAnEndOfFrameRoutine) {
    test::RenderFixture fx(320, 180);
    ASSERT_TRUE(fx.rs().useOffscreenBackend(320, 180));
    fx.camera()->backgroundColor = Color(1, 0, 0, 1);
    auto* reader = createObject("reader")->add<ScreenReader>();
    fx.headless.runFrames(2);
    EXPECT_TRUE(reader->ok);
    EXPECT_EQ(reader->shot->getPixel32(1, 1), Color32(255, 0, 0));
}

}  // namespace

// A queued capture is drawn by the frame's render pass after the frame's own cameras; without a render
// pass, finishing it draws it at once; a capture whose camera is gone gives nothing.
TEST(Capture, AQueuedCaptureIsDrawnByTheRenderPassOrWhenFinished) {
    test::RenderFixture fx;
    ASSERT_TRUE(fx.rs().useOffscreenBackend(320, 180));
    Camera* cam = fx.camera();
    auto* scenery = fx.sprite("scenery", {-3, 0, 0});
    scenery->sprite = Sprite::whole(test::RenderFixture::texture("green", Color(0, 1, 0, 1)), 2);
    fx.headless.runFrames(1);

    auto target = RenderTarget::acquireTemporary(32, 18);
    fx.rs().queueCapture(*cam, target);
    // This frame draws the normal camera first and the queued capture second, without leaving the
    // target set on the camera.
    fx.headless.runFrames(1);
    const std::vector<RecordedCamera>& drawn = fx.rs().recorder().last()->cameras;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn[0].toTarget);
    EXPECT_TRUE(drawn[1].toTarget);
    EXPECT_EQ(drawn[1].width, 32);
    EXPECT_EQ(cam->targetTexture, nullptr);
    EXPECT_TRUE(fx.rs().finishCapture(target.get()));
    // The first call used up the capture, so there is nothing left to finish for this target.
    EXPECT_FALSE(fx.rs().finishCapture(target.get()));  // finished once

    fx.rs().queueCapture(*cam, target);
    EXPECT_TRUE(fx.rs().finishCapture(target.get()));  // no render pass yet: drawn now
    auto photo = Texture2D::create(32, 18, TextureFormat::RGB24);
    // Reading works right after finishCapture, with no frame in between, which shows that the call
    // did the drawing itself.
    ASSERT_TRUE(photo->readPixels(target.get(), {0, 0, 32, 18}, 0, 0));
    EXPECT_GT(countPixels(*photo, Color32(0, 255, 0)), 0);

    fx.rs().queueCapture(*cam, target);
    // The camera goes away while its capture is still queued, so finishing has to report failure
    // and not use the dead camera.
    destroyNow(cam);
    EXPECT_FALSE(fx.rs().finishCapture(target.get()));
    RenderTarget::release(target);
}
