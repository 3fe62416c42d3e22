/*
 * Checks the photo wall from capture to leaving the race: storing and previewing photos, showing
 * the wall, dragging photos away and changing the scene. The fixture builds a wall and an object
 * to host its routine, and records the named steps of the scene change with their times. Some
 * tests call the wall and its pictures directly, while the finger test sends touches through the
 * input path. Times are compared with the start of the wall or the release of a photo, so each
 * wait builds on the ones before.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/AppUIButton.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/photos/DragPicture.h"
#include "race/photos/TakePictureCamera.h"
#include "race/photos/jirping.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

// Holds the wall, the host for its routine and the list of scene change steps. A test that needs
// an unused wall may replace wall.
class PhotoTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        makeMainCamera();
        wall = makePhotoWall();
        finishLine = engine::createObject("EndLine");
        host = finishLine->add<game::TakePictureCamera>();  // any component can host the wall routine
        runFrames(1);
        // The callback captures the fixture and appends to steps, so it must not outlive it.
        game::App::Level()->SetStepObserver(
            [this](const std::string& step, double time) { steps.emplace_back(step, time); });
    }
    void TearDown() override {
        // Removes the callback before the world is torn down, so that no later step writes into a
        // finished fixture. The level manager may be null here, hence the test.
        if (game::MgrLevel* level = game::App::Level()) level->SetStepObserver({});
        RaceWorld::TearDown();
    }
    // Puts photos on the wall directly, with no capture, preview or waiting.
    void store(int n) {
        for (int i = 0; i < n; ++i) wall->AddPhoto(engine::Texture2D::solid(4, 4, engine::Color::white()));
    }
    void startWall() { host->startRoutine(wall->ShowPhotoWall()); }
    // The slots are the children of PictureContains, and their child order is the slot number.
    engine::SceneObject* slot(int i) const { return &wall->PictureContains->transform().child(i)->object(); }
    game::DragPicture* picture(int i) const { return slot(i)->get<game::DragPicture>(); }
    // Gives the time of the first step with that name. For a step that never came it gives -1,
    // which fails the closeness checks.
    double stepTime(const std::string& name) const {
        for (auto& [step, time] : steps)
            if (step == name) return time;
        return -1;
    }
    // A pickup at the origin with a sprite and a trigger.
    game::TakePictureCamera* makePickup() {
        engine::SceneObject* o = engine::createObject("CameraPickup");
        o->add<engine::BoxCollider>()->setTrigger(true);
        return o->add<game::TakePictureCamera>();
    }

    game::jirping* wall = nullptr;
    engine::SceneObject* finishLine = nullptr;
    game::TakePictureCamera* host = nullptr;
    std::vector<std::pair<std::string, double>> steps;
};

TEST_F(PhotoTest, WithoutPhotosTheRaceIsLeftSixSecondsAfterTheHandOver) {
    double start = engine::Time::now();
    startWall();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(slot(i)->isActiveSelf());
    // Stops just short of 5 s, when leaving begins, so no step may have been recorded.
    runSeconds(4.9);
    EXPECT_TRUE(steps.empty());
    runSeconds(1.3);
    // Leaving begins at 5 s with a wait of 1 s, so the fade follows at 6 s. The run so far is 4.9
    // + 1.3 = 6.2 s.
    EXPECT_NEAR(stepTime("wait(1)") - start, 5, 0.05);
    EXPECT_NEAR(stepTime("fadeOut") - start, 6, 0.05);
    EXPECT_EQ(game::App::Level()->targetScene, "selectcarnew2");
    EXPECT_TRUE(wall->image->object().isActiveSelf());  // the wall was never shown
}

TEST_F(PhotoTest, AWallLeftWhileTheLoaderIsBusyLeavesOnceItFrees) {
    game::MgrLevel* level = game::App::Level();
    level->isLoading = true;  // another change runs
    wall->LeaveRace(0);
    // The request is repeated while the loader is busy, but the refusal is logged just once over
    // these frames.
    runFrames(5);
    EXPECT_NE(level->targetScene, "selectcarnew2");
    EXPECT_EQ(logCount("scene change refused: selectcarnew2"), 1);
    level->isLoading = false;
    // The wall retries by itself; nobody calls LeaveRace again, and one frame is enough.
    runFrames(1);
    EXPECT_EQ(level->targetScene, "selectcarnew2");
    EXPECT_EQ(logCount("scene change refused: selectcarnew2"), 1);
}

TEST_F(PhotoTest, TwoPhotosHideTheThirdSlotAndSlideIn) {
    store(2);
    startWall();
    EXPECT_TRUE(slot(0)->isActiveSelf());
    EXPECT_TRUE(slot(1)->isActiveSelf());
    EXPECT_FALSE(slot(2)->isActiveSelf());
    // An empty wall would have begun to leave at 5 s. At 5.5 s a wall with photos must have
    // recorded no step.
    runSeconds(5.5);
    EXPECT_FALSE(wall->image->object().isActiveSelf());
    EXPECT_NEAR(wall->PictureContains->transform().localPosition().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(wall->flashTween->to, 0.3f);
    EXPECT_TRUE(played("photo_slide"));
    EXPECT_TRUE(steps.empty());
}

TEST_F(PhotoTest, PressingBWhileAIsHeldBringsBToTheFrontAndReleasesA) {
    store(2);
    game::DragPicture* a = picture(0);
    game::DragPicture* b = picture(1);
    a->onPress(true);
    EXPECT_TRUE(a->held());
    // The base depth is 10. The front photo gets 100 on top and the next one 50, so these values
    // show the stacking order.
    EXPECT_EQ(a->textures[0]->depth(), 10 + 100);
    EXPECT_EQ(b->textures[0]->depth(), 10 + 50);
    b->onPress(true);
    EXPECT_FALSE(a->held());
    EXPECT_TRUE(b->held());
    EXPECT_EQ(wall->m_curDragPicture.get(), b);
    // Pressing B also moves it to the head of the list, and the depths follow from that order.
    EXPECT_EQ(wall->m_dragPictures[0].get(), b);
    EXPECT_EQ(b->textures[0]->depth(), 10 + 100);
    EXPECT_EQ(a->textures[0]->depth(), 10 + 50);
    b->onPress(true);  // a second press on a held photo does nothing
    // The first press of A and the first press of B sound; the repeat on the held B does not.
    EXPECT_EQ(playCount("button_press"), 2);
    a->onPress(false);  // A is no longer held: not thrown away
    EXPECT_EQ(wall->photos.size(), 2u);
    // Letting go of the held photo throws it away: its collider goes off, it leaves the list, and
    // the texture of A is the one that remains.
    b->onPress(false);
    EXPECT_FALSE(slot(1)->get<engine::Collider>()->enabled());
    EXPECT_EQ(wall->photos.size(), 1u);
    EXPECT_EQ(wall->photos[0].get(), a->textures[0].get());
}

TEST_F(PhotoTest, OnlyThePressingFingerLetsAPhotoGo) {
    store(1);
    startWall();
    // The photo has to have slid in before its screen position is taken, or the touch would miss
    // it.
    runSeconds(5.6);
    engine::Camera* ui = nullptr;
    // The UI camera is told from the race camera by being orthographic. If there were several, the
    // last would win.
    for (engine::Camera* c : engine::Camera::all())
        if (c->orthographic) ui = c;
    ASSERT_NE(ui, nullptr);
    engine::Vec3 at = ui->worldToScreenPoint(slot(0)->transform().position());
    h().touchDown(1, at.x, at.y);
    runFrames(1);
    ASSERT_TRUE(picture(0)->held());
    // The second finger goes down and up on the same spot, so position cannot tell the two apart;
    // the finger number has to.
    h().touchDown(2, at.x, at.y);
    runFrames(1);
    h().touchUp(2, at.x, at.y);
    runFrames(1);
    EXPECT_TRUE(picture(0)->held());
    EXPECT_EQ(wall->photos.size(), 1u);
    float x = slot(0)->transform().position().x;
    // Moves finger 1 by 60 pixels to the right. The photo is measured in world units, so the check
    // asks for a clear move and not for an exact distance.
    h().touchMove(1, at.x + 60, at.y);
    runFrames(1);
    EXPECT_GT(slot(0)->transform().position().x, x + 1);  // dragged with the finger
    h().touchUp(1, at.x + 60, at.y);
    runFrames(1);
    EXPECT_FALSE(picture(0)->held());
    EXPECT_TRUE(wall->photos.empty());
}

TEST_F(PhotoTest, ThrowingTheLastPhotoAwayLeavesAtOnceWithTheReturnButtonOff) {
    engine::SceneObject* corner = engine::createObject("Return");
    engine::SceneObject* button = engine::createObject("Button", corner);
    auto* collider = button->add<engine::BoxCollider>();
    // The button component and the collider share one object, and the collider going off is how
    // the test sees that the button no longer takes presses.
    button->add<game::AppUIButton>();
    store(1);
    startWall();
    runSeconds(5.5);
    picture(0)->onPress(true);
    picture(0)->onPress(false);
    double released = engine::Time::now();
    EXPECT_TRUE(played("photo_disapear"));
    runSeconds(0.4);
    // The wait(0) step follows about 0.3 s after the release, without the extra second that an
    // empty wall waits.
    EXPECT_NEAR(stepTime("wait(0)") - released, 0.3, 0.05);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(wall->photos.empty());
}

TEST_F(PhotoTest, ARivalTakesNoPhotoAndThePlayerTakesOne) {
    game::TakePictureCamera* pickup = makePickup();
    runFrames(1);
    game::AutoCar* rival = makeRival(0);
    pickup->onOverlap(engine::Phase::Enter, *rival->object().get<engine::Collider>());
    runSeconds(1);
    EXPECT_EQ(pickup->triggerCount, 0);
    EXPECT_EQ(wall->photoCount, 0);
    game::CarParent* player = makePlayer(0);
    // The pickup is destroyed once it has taken its photo, which would leave the raw pointer
    // dangling. The Ref turns null instead and can be tested.
    engine::Ref<engine::SceneObject> pickupObject = &pickup->object();
    pickup->onOverlap(engine::Phase::Enter, *player->object().get<engine::Collider>());
    runSeconds(0.3);
    EXPECT_FALSE(pickupObject);
    EXPECT_EQ(wall->photoCount, 1);
    ASSERT_NE(wall->image->mainTexture(), nullptr);
    EXPECT_EQ(wall->image->mainTexture()->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(wall->image->mainTexture()->width(), 1280);
    EXPECT_EQ(wall->image->mainTexture()->height(), 720);
    EXPECT_TRUE(wall->photoFrame->isActiveSelf());
    EXPECT_TRUE(played("camera-shot"));
    // About 1.6 s after the overlap the preview is over, so the texture and the frame are cleared
    // and the move tween is back at a duration of 1.
    runSeconds(1.3);
    EXPECT_EQ(wall->image->mainTexture(), nullptr);
    EXPECT_FALSE(wall->photoFrame->isActiveSelf());
    EXPECT_FLOAT_EQ(wall->previewMove->duration, 1);
}

TEST_F(PhotoTest, CapturesAfterTheThirdOrAfterTheWallAreShownNotStored) {
    struct Row {
        bool wallFirst;
        int captures, stored;
    };
    // The wall leaves the race 6 s after it starts, so the second row stays within 5 s.
    for (Row row : {Row{false, 4, 3}, Row{true, 2, 0}}) {
        SCOPED_TRACE(row.wallFirst);
        // A new wall per row, so stored photos and a wall already shown do not carry over.
        wall = makePhotoWall();
        runFrames(1);
        if (row.wallFirst) startWall();
        for (int i = 0; i < row.captures; ++i) {
            wall->TakePhoto();
            // Each round looks 0.4 s after the capture, when the preview must show even if nothing
            // is stored, then waits 1.4 s for it to end. Two rounds take 3.6 s.
            runSeconds(0.4);
            EXPECT_NE(wall->image->mainTexture(), nullptr) << "capture " << i;
            runSeconds(1.4);
        }
        EXPECT_EQ(wall->photoCount, row.stored);
        EXPECT_EQ(wall->photos.size(), static_cast<size_t>(row.stored));
    }
}

TEST_F(PhotoTest, TwoCapturesHalfASecondApartAreBothStoredWithTheirOwnPreviews) {
    wall->TakePhoto();
    runSeconds(0.5);
    wall->TakePhoto();
    runSeconds(0.4);  // t 0.9: the second capture shows
    EXPECT_EQ(wall->photoCount, 2);
    // The second photo stored sits in slot 1. Comparing textures shows which capture the preview
    // displays.
    auto second = slot(1)->get<engine::ui::Texture>()->mainTexture();
    EXPECT_EQ(wall->image->mainTexture(), second);
    // The end of the first preview must not clear the second, which has replaced it by now.
    runSeconds(0.5);  // t 1.4: past the first capture's own 1 s preview
    EXPECT_EQ(wall->image->mainTexture(), second);
    runSeconds(1.0);
    EXPECT_EQ(wall->image->mainTexture(), nullptr);
    EXPECT_FALSE(wall->previewing());
    EXPECT_FLOAT_EQ(wall->previewMove->duration, 1);
}

TEST_F(PhotoTest, ACaptureThatCutsAPreviewShortStartsItsPreviewFromTheBeginning) {
    wall->TakePhoto();
    // Waits until the preview slides back, which is direction -1. The limit of 180 frames turns a
    // slide that never comes into a failed check and not an endless loop.
    for (int i = 0; i < 180 && wall->previewMove->direction != -1; ++i) runFrames(1);
    ASSERT_EQ(wall->previewMove->direction, -1) << "the first preview slides back";
    // Lets the way back get going, so that the next capture cuts it in the middle.
    runFrames(3);
    wall->TakePhoto();
    for (int i = 0; i < 120 && wall->image->mainTexture() == nullptr; ++i) runFrames(1);
    ASSERT_NE(wall->image->mainTexture(), nullptr);
    EXPECT_EQ(wall->previewMove->direction, 1);
    // A factor near 0 with direction 1 means a fresh start. Merely turning the running slide round
    // would leave the factor close to 1.
    EXPECT_LT(wall->previewMove->factor, 0.1f) << "the slide starts again";
    EXPECT_LT(wall->previewScale->factor, 0.1f);
    EXPECT_FLOAT_EQ(wall->previewMove->duration, 1);
}

}  // namespace
}  // namespace racetest
