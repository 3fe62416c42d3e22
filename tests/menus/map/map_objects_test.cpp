/*
 * Checks the things that live on the level map: a level button with its animated figure, a
 * decoration that bounces when tapped, and drifting clouds. The button and decoration tests load
 * the map scene through openMap(), then call the click handlers directly and follow game time to
 * see animations, sounds and level loads. The cloud tests build their own small band of objects,
 * so the borders and the fade are known exactly.
 */
#include <string>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "menus/map/SelectCloud.h"
#include "menus/map/SelectMap_Button.h"
#include "menus/map/SelectMap_ClickObj.h"
#include "platform/anim/alpha_tween.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

class MapObjects : public MenuWorld {
   protected:
    void openMap(float rememberedX) {
        // Written before the scene opens, because the map reads it while starting: kNoPosition
        // brings the opening pan, another value puts the view at that place at once.
        game::App::Data()->mapScenePos = rememberedX;
        open("selectscenenew");
        map = engine::findFirst<game::LevelManager_SelectMap>();
        ASSERT_NE(map, nullptr);
        button = nullptr;
        for (game::SelectMap_Button* b : engine::findAll<game::SelectMap_Button>(true))
            if (b->levelName == "level_flat") button = b;
        ASSERT_NE(button, nullptr);
        h().runFrames(1, kDt);  // start steps: the figures hide
        sceneStart = engine::Time::now();
    }
    engine::SceneObject* figure() const { return &button->skeleton->object(); }
    std::string current() const { return button->skeleton->state()->getCurrent(0).animationName(); }
    // Runs until the figure shows; the game second it did, or -1.
    double popOutTime(double limit) {
        // The figure is looked at before a frame is run, so one that already shows is reported
        // without delay.
        while (now() < limit) {
            if (figure()->isActiveSelf()) return now();
            h().runFrames(1, kDt);
        }
        return -1;
    }
    game::LevelManager_SelectMap* map = nullptr;
    game::SelectMap_Button* button = nullptr;
};

TEST_F(MapObjects, AButtonComingIntoViewDuringThePanPopsOutHalfASecondLate) {
    openMap(game::LevelManager_SelectMap::kNoPosition);
    const engine::Renderer* base = button->object().get<engine::Renderer>();
    double seen = -1;
    while (now() < 3 && !figure()->isActiveSelf()) {
        // Keeps only the first moment the button's base is visible; the delay is counted from
        // there to the figure's appearance.
        if (seen < 0 && base->isVisible()) seen = now();
        h().runFrames(1, kDt);
    }
    ASSERT_GE(seen, 0);
    // The half-second delay belongs to the pan, so the measurement counts only if the pan is still
    // running here.
    ASSERT_TRUE(map->m_moveTweener.isActive());
    EXPECT_NEAR(now() - seen, 0.5, 0.05);
}

TEST_F(MapObjects, AButtonInViewAtRestPopsOutAtOnce) {
    openMap(-18);
    const double shown = popOutTime(2);
    ASSERT_GE(shown, 0);
    EXPECT_LT(shown, 0.1);
}

TEST_F(MapObjects, ATapBeforeTheFirstIdleEndsDoesNothingAndOneAfterStartsTheLevel) {
    openMap(-18);
    ASSERT_GE(popOutTime(1), 0);
    button->OnButtonClick();
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(button->isReady);
    runTo(now() + 1.05);  // "idle" lasts 1 s
    EXPECT_TRUE(button->isReady);
    button->OnButtonClick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "level_flat");
    EXPECT_EQ(current(), "idle_click");
    EXPECT_EQ(playTimes("button_click").size(), 1u);
    button->OnButtonClick();  // the map is leaving
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(MapObjects, ATapInADozePlaysSleepClickThenIdle) {
    openMap(-18);
    ASSERT_GE(popOutTime(1), 0);
    runTo(now() + 1.05);
    // With the loader busy the tap cannot start the level, so the map stays and sleep_click can
    // play through to the idle that follows.
    game::App::Level()->isLoading = true;  // the level does not start: the scene stays
    button->skeleton->state()->setAnimation(0, "sleep", false);
    button->OnButtonClick();
    EXPECT_EQ(current(), "sleep_click");
    EXPECT_FALSE(map->isChangingLevel);
    runTo(now() + 0.55);
    EXPECT_EQ(current(), "idle");
    EXPECT_TRUE(button->skeleton->state()->getCurrent(0).loop());
}

TEST_F(MapObjects, ADecorationBouncesBackToItsScaleAndRestsForASecond) {
    openMap(-18);
    game::SelectMap_ClickObj* tree = engine::findFirst<game::SelectMap_ClickObj>();
    ASSERT_NE(tree, nullptr);
    engine::Transform& t = tree->trans_Target->transform();
    // Copied before the tap, since the bounce changes this scale and has to end on it again.
    const engine::Vec3 own = t.localScale();
    tree->OnDecorationClick();
    runTo(now() + 0.3);
    EXPECT_GT(t.localScale().x, own.x * 1.3f);
    tree->OnDecorationClick();  // resting
    runTo(now() + 0.35);
    EXPECT_NEAR(t.localScale().x, own.x, 1e-3);
    EXPECT_EQ(playTimes("ui_click_default").size(), 1u);
    // By now 0.3 + 0.35 + 0.4 = 1.05 s have passed since the first tap, just over the one-second
    // rest, so the next tap counts. The tap at 0.3 s fell inside the rest and made no sound.
    runTo(now() + 0.4);
    tree->OnDecorationClick();
    h().runFrames(1, kDt);
    EXPECT_EQ(playTimes("ui_click_default").size(), 2u);
}

TEST_F(MapObjects, ACloudPastItsBorderKeepsDriftingAndJumpsBackOnlyOnceFaded) {
    engine::SceneObject* band = engine::createObject("Band");
    engine::SceneObject* cloud = engine::createObject("Cloud", band);
    // Just short of the right border at 30, so the cloud crosses it within the first frames. The z
    // of 0.5 is there to show that the jump back sets z to 0 while y stays 4.
    cloud->transform().setLocalPosition({29.999f, 4, 0.5f});
    auto* sprite = cloud->add<engine::SpriteRenderer>();
    auto* fade = cloud->add<engine::AlphaTween>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 1;
    // The fade starts switched off, so the cloud stays opaque until passing the border sets it
    // going.
    fade->setEnabled(false);
    auto* clouds = band->add<game::SelectCloud>();
    clouds->Clouds.emplace_back(cloud);
    clouds->LeftBorder = {-32};
    clouds->RightBorder = {30};
    h().runFrames(2, kDt);
    float last = cloud->transform().localPosition().x;
    while (sprite->color.a > 0.05f && now() < 3) {
        h().runFrames(1, kDt);
        const float x = cloud->transform().localPosition().x;
        // Drift is checked only while the cloud can still be seen: near the end of the fade the
        // jump to -32 may come, and x would then fall.
        if (sprite->color.a > 0.06f) {
            EXPECT_GT(x, last);  // still drifting right
            last = x;
        }
    }
    h().runFrames(2, kDt);
    EXPECT_NEAR(cloud->transform().localPosition().x, -32, 0.01f);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 4);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().z, 0);
}

TEST_F(MapObjects, CloudsWithoutBordersAreSkippedWithOneWarning) {
    engine::SceneObject* band = engine::createObject("Band");
    engine::SceneObject* a = engine::createObject("A", band);
    engine::SceneObject* b = engine::createObject("B", band);
    auto* clouds = band->add<game::SelectCloud>();
    // Clouds and borders are paired by index. Two clouds with one border each leave b without a
    // pair: it stays at 0, and 20 frames still give a single warning.
    clouds->Clouds = {a, b};
    clouds->LeftBorder = {-5};
    clouds->RightBorder = {5};
    h().runFrames(20, kDt);
    EXPECT_GT(a->transform().position().x, 0);
    EXPECT_FLOAT_EQ(b->transform().position().x, 0);
    EXPECT_EQ(logCount("SelectCloud: clouds without borders are skipped"), 1);
}

}  // namespace
}  // namespace menutest
