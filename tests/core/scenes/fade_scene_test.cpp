/*
 * Drives the white overlay through FadeScene's static calls, moves time on with run and reads the
 * result from fadeAlpha. Each call sets its own starting alpha, and later frames move it from
 * there.
 */
#include "core/scenes/FadeScene.h"
#include "scenes_fixture.h"

namespace scenestest {
namespace {

using game::FadeScene;

class Fade : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        boot();
    }
};

TEST_F(Fade, FadeOutIsNearlyWhiteAfterAThirdOfASecondAndStaysClamped) {
    FadeScene::FadeOut();
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
    run(0.3);
    // Alpha rises by about 3 per second, so 0.3 seconds give about 0.9. A further second would
    // overshoot 1 without the clamp.
    EXPECT_NEAR(fadeAlpha(), 0.9f, 0.01f);
    run(1);
    EXPECT_FLOAT_EQ(fadeAlpha(), 1);
}

TEST_F(Fade, EachCallRestartsFromItsOwnStartValue) {
    FadeScene::FadeOut();
    run(0.1);
    ASSERT_GT(fadeAlpha(), 0.2f);
    FadeScene::FadeIn();  // jumps to opaque white, then clears
    EXPECT_FLOAT_EQ(fadeAlpha(), 1);
    run(0.1);
    EXPECT_LT(fadeAlpha(), 1);
    FadeScene::FadeOut();  // jumps to clear, then whitens
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
    run(0.1);
    EXPECT_GT(fadeAlpha(), 0);
    FadeScene::HoldWhite();
    run(0.5);
    EXPECT_FLOAT_EQ(fadeAlpha(), 1);
}

TEST_F(Fade, ClearShowsNothingAndStaysStill) {
    FadeScene::HoldWhite();
    run(0.1);
    FadeScene::Clear();
    run(1);
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
    EXPECT_FLOAT_EQ(FadeScene::Current()->direction, 0);
}

TEST_F(Fade, TheOverlaySurvivesSceneChangesAndIsMadeAgainWhenDestroyed) {
    FadeScene::FadeOut();
    engine::SceneObject* first = live("Fade Scene");
    ASSERT_NE(first, nullptr);
    // Saved before the object is destroyed, since it cannot be asked for its id afterwards.
    const int64_t firstId = first->instanceId();
    engine::Scenes::load("B");
    run(0.2);
    ASSERT_EQ(engine::Scenes::activeSceneName(), "B");
    EXPECT_EQ(live("Fade Scene"), first);
    engine::destroy(first);
    run(0.1);
    EXPECT_EQ(FadeScene::Current(), nullptr);
    // With no overlay left, the call has to create one before it can set the alpha.
    FadeScene::FadeIn();
    engine::SceneObject* second = live("Fade Scene");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_FLOAT_EQ(fadeAlpha(), 1);
}

TEST_F(Fade, AFadeStandsStillAtTimeScaleZero) {
    FadeScene::FadeOut();
    engine::Time::setTimeScale(0);
    // Long enough for a whole fade at normal speed, so an alpha of 0 shows that the fade follows
    // scaled time.
    run(0.5);
    EXPECT_FLOAT_EQ(fadeAlpha(), 0);
    engine::Time::setTimeScale(1);
    run(0.5);
    EXPECT_FLOAT_EQ(fadeAlpha(), 1);
}

}  // namespace
}  // namespace scenestest
