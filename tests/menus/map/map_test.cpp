/*
 * Checks browsing the level map as a whole: the opening pan, dragging and its bounds, leaving for
 * a level or the garage, the sounds, the back button, and the set of level buttons. Each test
 * opens the real map scene through openMap(), whose argument decides between the pan of a first
 * visit and a view at rest. Touches or direct calls then drive the map, and the camera's x, the
 * recorded loads and the sound times show the result.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "menus/map/SelectMap_Button.h"
#include "platform/anim/tween.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/widget.h"
#include "tests/menus/menu_world.h"

namespace menutest {
namespace {

class MapScreen : public MenuWorld {
   protected:
    void openMap(float rememberedX = game::LevelManager_SelectMap::kNoPosition) {
        game::App::Data()->mapScenePos = rememberedX;
        open("selectscenenew");
        map = engine::findFirst<game::LevelManager_SelectMap>();
        ASSERT_NE(map, nullptr);
        h().runFrames(1, kDt);  // start steps
        // The tests read innerBounds and outerBounds directly, and these are there only once the
        // start frame has run.
        ASSERT_TRUE(map->hasBounds());
    }
    float camX() const { return map->mainCamera->object().transform().position().x; }
    // A finger-0 drag by dx pixels, in steps, then held still (not released).
    void drag(int id, float dx, int steps = 10) {
        // The given finger starts at the screen's middle and has a frame to itself before it
        // moves; each step then takes one frame. A dx of 0 holds it still for that many frames.
        // The last x is kept so that release() lifts the finger where it stopped.
        const engine::DeviceFacts f = engine::Device::facts();
        const float y = f.screenHeight * 0.5f;
        float x = f.screenWidth * 0.5f;
        h().touchDown(id, x, y);
        h().runFrames(1, kDt);
        for (int i = 0; i < steps; ++i) {
            x += dx / steps;
            h().touchMove(id, x, y);
            h().runFrames(1, kDt);
        }
        lastX = x;
    }
    void release(int id) {
        h().touchUp(id, lastX, engine::Device::facts().screenHeight * 0.5f);
        h().runFrames(1, kDt);
    }
    game::LevelManager_SelectMap* map = nullptr;
    float lastX = 0;
};

TEST_F(MapScreen, TheFirstVisitPansToTheStartOfTheMapAfterAFifthOfASecond) {
    openMap();
    const float x0 = camX();
    runTo(0.18);
    EXPECT_FLOAT_EQ(camX(), x0);
    EXPECT_FALSE(map->ifCanPlayAudio_IconOut);
    runTo(0.25);
    EXPECT_TRUE(map->ifCanPlayAudio_IconOut);
    // The pan starts at 0.2 s and is halfway at 1.7 s, which makes it 3 s long and finished at 3.2
    // s, shortly before the next check.
    runTo(1.7);
    EXPECT_NEAR(camX(), (x0 + map->innerBounds.min) / 2, 0.2f);  // linear
    runTo(3.3);
    EXPECT_FLOAT_EQ(camX(), map->innerBounds.min);
    EXPECT_FALSE(map->m_moveTweener.isActive());
}

TEST_F(MapScreen, AFingerStopsThePanWhereItIs) {
    openMap();
    runTo(1.0);
    const engine::DeviceFacts f = engine::Device::facts();
    h().touchDown(3, f.screenWidth * 0.3f, f.screenHeight * 0.3f);  // any finger
    h().runFrames(1, kDt);
    const float stopped = camX();
    runTo(2.0);
    h().touchUp(3, f.screenWidth * 0.3f, f.screenHeight * 0.3f);
    runTo(4.0);
    EXPECT_FLOAT_EQ(camX(), stopped);  // inside the inner bounds: no spring
    // Shows that the pan was really cut short and had not already reached its goal.
    EXPECT_GT(stopped, map->innerBounds.min + 1);
}

TEST_F(MapScreen, ADragStopsAtTheOuterBoundAndSpringsBackToTheInnerInHalfASecond) {
    openMap();
    runTo(3.5);
    const float width = static_cast<float>(engine::Device::facts().screenWidth);
    drag(0, width * 0.9f);  // the map follows the finger to the right: the view goes left
    EXPECT_FLOAT_EQ(camX(), map->outerBounds.min);
    drag(0, 0, 1);
    release(0);
    const double up = now();
    runTo(up + 0.4);
    EXPECT_LT(camX(), map->innerBounds.min);
    // The spring takes 0.5 s, so the view is still outside the inner bound at 0.4 s and exactly on
    // it at 0.55 s.
    runTo(up + 0.55);
    EXPECT_FLOAT_EQ(camX(), map->innerBounds.min);
}

TEST_F(MapScreen, TheMapPointUnderTheFingerStaysUnderIt) {
    openMap(0);
    engine::Camera* camera = map->mainCamera.get();
    const engine::DeviceFacts f = engine::Device::facts();
    // The distance from the camera to the map plane at z = 0, which screenToWorldPoint needs to
    // find the map point under a pixel.
    const float depth = -camera->object().transform().position().z;
    float x = f.screenWidth * 0.5f;
    const float y = f.screenHeight * 0.5f;
    h().touchDown(0, x, y);
    h().runFrames(1, kDt);
    x -= 20;
    h().touchMove(0, x, y);  // the motion starts here
    h().runFrames(1, kDt);
    // Read after the first move, because the map is held from the point where the motion starts,
    // not from where the finger went down.
    const float grabbed = camera->screenToWorldPoint({x, y, depth}).x;
    for (int i = 0; i < 10; ++i) {
        x -= 25;
        h().touchMove(0, x, y);
        h().runFrames(1, kDt);
        EXPECT_NEAR(camera->screenToWorldPoint({x, y, depth}).x, grabbed, 0.01f) << i;
    }
    EXPECT_GT(camX(), 3);
    h().touchUp(0, x, y);
    h().runFrames(1, kDt);
}

TEST_F(MapScreen, ASecondFingerOrARestingFingerMovesNothing) {
    openMap(0);
    // Finger 1 does not drag the map, although any finger can stop the opening pan.
    drag(1, 300);
    EXPECT_FLOAT_EQ(camX(), 0);
    release(1);
    drag(0, 0, 30);  // down and still
    EXPECT_FLOAT_EQ(camX(), 0);
    release(0);
}

TEST_F(MapScreen, ALaterVisitOpensAtTheRememberedPlaceWithoutPan) {
    openMap(-20);  // between the outer and the inner bound
    runTo(4);
    // The view may rest outside the inner bound here: the spring follows a released drag, not the
    // opening.
    EXPECT_FLOAT_EQ(camX(), -20);
    EXPECT_TRUE(playTimes("icon_out").empty());  // the buttons popped out together, silently
}

TEST_F(MapScreen, EnteringALevelFadesBothSoundsAsBgmAndRemembersTheView) {
    openMap(4);
    runTo(0.5);
    map->EnterLevel("level_flat");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "level_flat");
    EXPECT_GE(stepTime("wait(0.5)"), 0);
    EXPECT_TRUE(map->isChangingLevel);
    EXPECT_FALSE(map->canDrag);
    EXPECT_FLOAT_EQ(game::App::Data()->mapScenePos, 4);
    // killById returns how many tweens it ended, so 0 and then 2 show that both fades carry the id
    // "bgm". Asking again would give 0.
    EXPECT_EQ(engine::Tween::killById("wave"), 0);
    EXPECT_EQ(engine::Tween::killById("bgm"), 2);
}

TEST_F(MapScreen, BackToTheGarageActsOnceFadesTheWaveAsWaveAndBlocksInput) {
    openMap(4);
    runTo(0.5);
    map->BackToSelectCar();
    map->BackToSelectCar();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "selectcarnew2");
    EXPECT_TRUE(map->isChangingLevel);
    // Unlike EnterLevel, this way out leaves canDrag set; isChangingLevel alone marks the map as
    // leaving, and it also stops the second call.
    EXPECT_TRUE(map->canDrag);
    EXPECT_FLOAT_EQ(game::App::Data()->mapScenePos, 4);
    EXPECT_EQ(engine::Tween::killById("wave"), 1);
    EXPECT_EQ(engine::Tween::killById("bgm"), 1);
}

TEST_F(MapScreen, ALoadTheLoaderRefusesLeavesTheMapBrowsing) {
    openMap(4);
    game::App::Level()->isLoading = true;
    map->EnterLevel("level_flat");
    map->BackToSelectCar();
    EXPECT_FALSE(map->isChangingLevel);
    EXPECT_TRUE(map->canDrag);
    EXPECT_FLOAT_EQ(game::App::Data()->mapScenePos, 4);  // unchanged
    // The same map must still accept a level once the loader is free, which shows that the refused
    // calls left no lock behind.
    game::App::Level()->ClearLoadingFlag();
    map->EnterLevel("level_hills");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].step, "level_hills");
}

TEST_F(MapScreen, ThePopOutSoundPlaysAtMostOncePerThirteenHundredths) {
    openMap();
    runTo(3.5);  // the buttons popped out during the pan
    clearAudio();
    for (int i = 0; i < 3; ++i) map->PlayIconOutSound();
    h().runFrames(1, kDt);
    EXPECT_EQ(playTimes("icon_out").size(), 1u);
    runTo(now() + 0.1);
    map->PlayIconOutSound();  // reopens the guard later
    h().runFrames(1, kDt);
    EXPECT_EQ(playTimes("icon_out").size(), 1u);
    // The guard lasts 0.13 s. The call at 0.1 s was too early, and the next comes 0.25 s after the
    // sound and 0.15 s after the refused call, so it is clear of the guard counted from either.
    runTo(now() + 0.15);
    map->PlayIconOutSound();
    h().runFrames(1, kDt);
    EXPECT_EQ(playTimes("icon_out").size(), 2u);
}

TEST_F(MapScreen, TheBackButtonFadesOutAtOnceOffAndFadesInBeforeItTakesTaps) {
    openMap(0);
    engine::SceneObject* button = map->backButton.get();
    ASSERT_NE(button, nullptr);
    engine::Collider* collider = button->get<engine::Collider>();
    engine::ui::Widget* picture = button->transform().child(0)->object().get<engine::ui::Widget>();
    ASSERT_TRUE(collider && picture);
    map->HideBackButton();
    EXPECT_FALSE(collider->enabled());
    runTo(now() + 1.05);
    EXPECT_NEAR(picture->getColor().a, 0, 1e-3);
    map->ShowBackButton();
    // Both fades last about a second. Hiding switches the collider off at once, but showing
    // switches it on only at the end: still off at 0.9 s, on at 1.05 s.
    runTo(now() + 0.9);
    EXPECT_FALSE(collider->enabled());
    runTo(now() + 0.15);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NEAR(picture->getColor().a, 1, 1e-3);
}

TEST_F(MapScreen, TheMusicChangesTrackAtEachTracksEnd) {
    openMap(0);
    std::vector<std::pair<std::string, double>> plays;
    // The tracks last 20 and 24 s, so the third play starts at 48 s at the latest, whatever the
    // order, and 50 s are enough for three.
    runTo(50);
    for (const char* clip : {"bgm_choose_level_1", "bgm_choose_level_2"})
        for (double t : playTimes(clip)) plays.push_back({clip, t});
    // The times were gathered clip by clip; sorting by start time puts neighbouring plays next to
    // each other.
    std::sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_GE(plays.size(), 3u);
    for (size_t i = 1; i < plays.size(); ++i) {
        const double length = plays[i - 1].first.ends_with("1") ? 20 : 24;
        EXPECT_NEAR(plays[i].second - plays[i - 1].second, length, 0.05) << i;
    }
}

// Every race level described in content/levels has its button, in file-name order.
TEST_F(MapScreen, EveryLevelDescriptionHasItsButton) {
    std::vector<std::string> expected;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(RACE_CONTENT_DIR) + "/levels"))
        if (e.path().string().ends_with(".level.json")) files.push_back(e.path());
    // A directory is listed in no fixed order, so the files are sorted before they are compared.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string scene = p.filename().string();
        // Cuts the 11 characters of ".level.json", so "level_flat.level.json" would become
        // "level_flat".
        scene.resize(scene.size() - std::string(".level.json").size());
        if (!scene.starts_with("monsterex")) expected.push_back(scene);
    }
    openMap(0);
    std::vector<std::string> buttons;
    for (game::SelectMap_Button* b : engine::findAll<game::SelectMap_Button>(true))
        buttons.push_back(b->levelName);
    // The buttons are not sorted, so a wrong order fails just as a missing or doubled button does.
    EXPECT_EQ(buttons, expected);
}

}  // namespace
}  // namespace menutest
