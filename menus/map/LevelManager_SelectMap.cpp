/*
 * Runs the map screen: camera dragging and panning, background sound, and the ways out to other
 * scenes. onCreate hooks up the finger detectors, and onStart derives the camera limits that the
 * finger handlers depend on. Camera tweens share one id, so a touch can stop whichever is running.
 * onFrame moves the music on when a track's time is up. EnterLevel and BackToSelectCar change
 * state only once the loader has accepted the scene, and both store the camera's x for the next
 * visit.
 */
#include "menus/map/LevelManager_SelectMap.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "core/ui/QuitApp.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/finger_down_detector.h"
#include "platform/input/finger_motion_detector.h"
#include "platform/input/finger_up_detector.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/texture.h"
#include "platform/ui/widget.h"
#include "race/setup/RaceHelpers.h"

namespace game {

namespace {

constexpr const char* kCameraTween = "CameraMove";

// Dereferences the Ref without a test, so call it only once hasBounds_ has confirmed the bound
// points.
float X(const engine::Ref<engine::SceneObject>& o) { return o->transform().position().x; }

// The back button's picture: its first texture widget, else its first widget (a sprite, whose picture scene
// data can name).
engine::ui::Widget* PictureOf(engine::SceneObject& button) {
    if (engine::ui::Texture* texture = button.getInChildren<engine::ui::Texture>(true)) return texture;
    // The button's own widget is skipped, so the fade acts on a separate picture object.
    for (engine::ui::Widget* widget : button.getAllInChildren<engine::ui::Widget>(true))
        if (&widget->object() != &button) return widget;
    return nullptr;
}

void SetCameraX(engine::Camera* camera, float x) {
    if (!camera) return;
    engine::Transform& t = camera->object().transform();
    engine::Vec3 p = t.position();
    t.setPosition({x, p.y, p.z});
}

}  // namespace

// Fields left out here, such as mainCamera, waveSource and the two ranges, are filled at run time.
void LevelManager_SelectMap::declareFields(engine::Fields<LevelManager_SelectMap>& f) {
    f("_curve_ClickObj", &LevelManager_SelectMap::_curve_ClickObj);
    f("isChangingLevel", &LevelManager_SelectMap::isChangingLevel);
    f("canDrag", &LevelManager_SelectMap::canDrag);
    f("trans_LeftOutside", &LevelManager_SelectMap::trans_LeftOutside);
    f("trans_LeftInside", &LevelManager_SelectMap::trans_LeftInside);
    f("trans_RightOutside", &LevelManager_SelectMap::trans_RightOutside);
    f("trans_RightInside", &LevelManager_SelectMap::trans_RightInside);
    f("musicPrefix", &LevelManager_SelectMap::musicPrefix);
    f("waveSoundName", &LevelManager_SelectMap::waveSoundName);
    f("ifCanPlayAudio_IconOut", &LevelManager_SelectMap::ifCanPlayAudio_IconOut);
    f("iconOutSoundName", &LevelManager_SelectMap::iconOutSoundName);
    f("backButton", &LevelManager_SelectMap::backButton);
    f("m_backSceneName", &LevelManager_SelectMap::m_backSceneName).names(engine::NameKind::Scene);
    f.method("BackToSelectCar", &LevelManager_SelectMap::BackToSelectCar);
    f.method("ShowBackButton", &LevelManager_SelectMap::ShowBackButton);
    f.method("HideBackButton", &LevelManager_SelectMap::HideBackButton);
}

void LevelManager_SelectMap::onCreate() {
    mainCamera = engine::Camera::main();
    // The handlers capture a Ref and test it, so an event that arrives after this component is
    // gone is ignored.
    engine::Ref<LevelManager_SelectMap> self(this);
    engine::FingerMotionDetector::of(object()).event.add([self](const engine::FingerEvent& e) {
        if (self) self->OnFingerMotion(e);
    });
    engine::FingerUpDetector::of(object()).event.add([self](const engine::FingerEvent& e) {
        if (self) self->OnFingerUp(e);
    });
    engine::FingerDownDetector::of(object()).event.add([self](const engine::FingerEvent& e) {
        if (self) self->OnFingerDown(e);
    });
    m_quitApp = engine::findFirst<QuitApp>();
}

void LevelManager_SelectMap::onStart() {
    engine::Camera* camera = mainCamera.get();
    // The finger handlers return early while this is false, so the ranges and depth_ are never
    // used for dragging before they are computed.
    hasBounds_ = camera && trans_LeftOutside && trans_LeftInside && trans_RightOutside && trans_RightInside;
    if (!hasBounds_) {
        engine::log::error(
            "LevelManager_SelectMap: a bound point or the main camera is missing; no dragging");
        canDrag = false;
    } else {
        // Distance from the camera to the plane z = 0, where finger positions are projected: a
        // camera at z = -10 gives 10.
        depth_ = -camera->object().transform().position().z;
        // Half the visible width at that depth. Bound points mark the edges of what may be seen,
        // while the ranges limit the camera's centre, so each side moves in by w. With outside
        // points at -20 and 20 and a view 10 wide, w is 5 and outerBounds is -15 to 15. The
        // outside points must be at least one view width apart, since std::clamp needs min <= max.
        const float w = (camera->viewportToWorldPoint({1, 0, depth_}).x -
                         camera->viewportToWorldPoint({0, 0, depth_}).x) *
                        0.5f;
        outerBounds = {X(trans_LeftOutside) + w, X(trans_RightOutside) - w};
        innerBounds = {X(trans_LeftInside) + w, X(trans_RightInside) - w};

        MgrData* data = App::Data();
        // A remembered x is restored at once, with no pan. This path leaves ifCanPlayAudio_IconOut
        // alone, so unless scene data set it, the guard of the first PlayIconOutSound is what
        // turns it on.
        if (data && data->mapScenePos != kNoPosition) {
            SetCameraX(camera, data->mapScenePos);
        } else {
            // SelectMap_Button reads m_moveTweener to hold back its figures while this 3 s pan is
            // active.
            m_moveTweener = engine::Tween::positionX(&camera->object(), innerBounds.min, 3)
                                .ease(engine::Ease::Linear)
                                .delay(0.2f)
                                .id(kCameraTween);
            engine::Ref<LevelManager_SelectMap> self(this);
            race::DelayCall(0.2f, [self] {
                if (self) self->ifCanPlayAudio_IconOut = true;
            });
        }
    }

    // Sound comes after the bounds block, so a map without bounds still gets its waves and music.
    MgrAudio* audio = App::Audio();
    if (!audio) return;
    waveSource = audio->PlayAudio(waveSoundName, true, 1, 1, nullptr, false);
    engine::SceneObject* bgm = engine::createObject("bgm");
    audio_Bgm = bgm->add<engine::AudioSource>();
    audio_Bgm->playOnStart = false;
    // Must be set before PlayTrack, which clears it on failure; the other order would switch a
    // failed playlist back on.
    playlistOn_ = true;
    PlayTrack();
}

void LevelManager_SelectMap::PlayTrack() {
    MgrAudio* audio = App::Audio();
    engine::AudioSource* source = audio_Bgm.get();
    if (!audio || !source) {
        playlistOn_ = false;
        return;
    }
    // Two tracks exist, so the upper end is left out and the suffix is 1 or 2. The current track
    // is not excluded and may be drawn again.
    currentTrack = musicPrefix + std::to_string(engine::Random::range(1, 3));
    trackStartTime = static_cast<float>(engine::Time::now());
    engine::AudioSource* playing = audio->PlayAudioOn(&source->object(), currentTrack, true);
    trackLength = playing && playing->clip ? static_cast<float>(playing->clip->length()) : 0.f;
    // A length of 0 would make onFrame start a new track on each frame, so the playlist ends here
    // instead.
    if (trackLength <= 0) {
        engine::log::warning("LevelManager_SelectMap: no music \"" + currentTrack + "\"; the playlist stops");
        playlistOn_ = false;
    }
}

void LevelManager_SelectMap::onFrame() {
    if (!playlistOn_) return;
    // The end of a track is judged by the clock, not by asking the source: a 60 s track started at
    // 12 s is replaced at 72 s.
    if (static_cast<float>(engine::Time::now()) - trackStartTime < trackLength) return;
    // Has to run before PlayTrack, which overwrites currentTrack with the new name.
    if (MgrAudio* audio = App::Audio()) audio->StopAudio(currentTrack);
    PlayTrack();
}

engine::Vec3 LevelManager_SelectMap::FingerWorldPoint(engine::Vec2 screen) const {
    engine::Camera* camera = mainCamera.get();
    return camera ? camera->screenToWorldPoint({screen.x, screen.y, depth_}) : engine::Vec3{};
}

// Any finger stops the opening pan or the spring back, not just finger 0; a running tween would
// otherwise keep writing the x that a drag sets.
void LevelManager_SelectMap::OnFingerDown(const engine::FingerEvent&) {
    engine::Tween::killById(kCameraTween);
}

void LevelManager_SelectMap::OnFingerMotion(const engine::FingerEvent& e) {
    if (e.fingerIndex != 0 || !canDrag || !hasBounds_) return;
    if (e.phase == engine::FingerMotionPhase::Started) {
        lastFingerWorldPoint = FingerWorldPoint(e.position);
    } else if (e.phase == engine::FingerMotionPhase::Moving) {
        engine::Camera* camera = mainCamera.get();
        if (!camera) return;
        const engine::Vec3 w = FingerWorldPoint(e.position);
        // The camera moves against the finger, so the map seems to stick to it.
        const float x = camera->object().transform().position().x - (w.x - lastFingerWorldPoint.x);
        SetCameraX(camera, std::clamp(x, outerBounds.min, outerBounds.max));
        // Projected again rather than reusing w, because the camera has just moved and the same
        // screen point now lies elsewhere in the world. If the last point was x = 2 and the finger
        // is now at 2.5, the camera moves by -0.5 and the finger is back over 2. Keeping 2.5 would
        // make the next step jump. At a clamped edge this also drops the excess, so dragging back
        // responds at once.
        lastFingerWorldPoint = FingerWorldPoint(e.position);
    }
}

// Springs back only from the margin between the inner and outer bounds. With innerBounds -10 to
// 10, a release at -12 glides to -10, while one at 4 stays put.
void LevelManager_SelectMap::OnFingerUp(const engine::FingerEvent& e) {
    if (e.fingerIndex != 0 || !canDrag || !hasBounds_) return;
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    const float x = camera->object().transform().position().x;
    float target = x;
    if (x < innerBounds.min)
        target = innerBounds.min;
    else if (x > innerBounds.max)
        target = innerBounds.max;
    else
        return;
    // Uses the camera id so the next touch can stop it, and m_moveTweener so that figures coming
    // into view meanwhile wait as they do during the opening pan.
    m_moveTweener = engine::Tween::positionX(&camera->object(), target, 0.5f)
                        .ease(engine::Ease::OutSine)
                        .id(kCameraTween);
}

void LevelManager_SelectMap::FadeOutSound(const char* waveId) {
    // Both ids are cleared before either fade is created. When waveId is "bgm" the two new fades
    // share an id, so a kill between them would end the music's fade.
    engine::Tween::killById("bgm");
    engine::Tween::killById("wave");
    if (engine::AudioSource* music = audio_Bgm.get())
        engine::Tween::volume(music, 0, 0.5f).ease(engine::Ease::Linear).id("bgm");
    if (engine::AudioSource* wave = waveSource.get())
        engine::Tween::volume(wave, 0, 0.5f).ease(engine::Ease::Linear).id(waveId);
}

void LevelManager_SelectMap::EnterLevel(const std::string& levelName) {
    MgrLevel* level = App::Level();
    // The order of the tests matters: LoadScene is a real request, made only if no change is under
    // way. On refusal nothing below runs, and the map stays usable.
    if (isChangingLevel || !level ||
        !level->LoadScene(levelName, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true))
        return;
    if (QuitApp* quit = m_quitApp.get()) quit->object().setActive(false);
    isChangingLevel = true;
    canDrag = false;
    FadeOutSound("bgm");
    // Stored once, on acceptance; later camera movement does not reach mapScenePos.
    if (MgrData* data = App::Data(); data && mainCamera)
        data->mapScenePos = mainCamera->object().transform().position().x;
}

void LevelManager_SelectMap::BackToSelectCar() {
    MgrLevel* level = App::Level();
    // Shares isChangingLevel with EnterLevel, so whichever exit is accepted first shuts out the
    // other.
    if (isChangingLevel || !level ||
        !level->LoadScene(m_backSceneName, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true))
        return;
    if (QuitApp* quit = m_quitApp.get()) quit->object().setActive(false);
    isChangingLevel = true;
    FadeOutSound("wave");
    if (MgrTool* tool = App::Tool()) tool->BlockUiInput(1);
    if (MgrData* data = App::Data(); data && mainCamera)
        data->mapScenePos = mainCamera->object().transform().position().x;
}

// Thins out the sound when several figures pop out together. Each call restarts the 0.13 s guard,
// even a silent one: with calls at 0, 0.1 and 0.2 s only the first can sound, and the guard
// reopens at 0.33 s.
void LevelManager_SelectMap::PlayIconOutSound() {
    if (ifCanPlayAudio_IconOut) race::PlayMultAudio(iconOutSoundName);
    // Without this, an older guard would finish first and reopen the sound too early.
    stopRoutines("IconOutGuard");
    startRoutine("IconOutGuard", IconOutGuard());
}

engine::Routine LevelManager_SelectMap::IconOutGuard() {
    ifCanPlayAudio_IconOut = false;
    co_await engine::wait::seconds(0.13);
    ifCanPlayAudio_IconOut = true;
}

void LevelManager_SelectMap::HideBackButton() {
    engine::SceneObject* button = backButton.get();
    if (!button) return;
    engine::ui::Widget* texture = PictureOf(*button);
    // Colliders go off before the fade starts, so the button cannot be tapped while it disappears.
    race::SetOwnCollidersEnabled(*button, false);
    if (texture) engine::Tween::color(texture, {1, 1, 1, 0}, 1).ease(engine::Ease::Linear);
}

void LevelManager_SelectMap::ShowBackButton() {
    engine::SceneObject* button = backButton.get();
    if (!button) return;
    engine::ui::Widget* texture = PictureOf(*button);
    engine::Ref<engine::SceneObject> ref(button);
    // Taps return only when the fade in completes, or at once if there is no picture to fade. The
    // Ref covers a button destroyed during that second.
    auto enable = [ref] {
        if (engine::SceneObject* b = ref.get()) race::SetOwnCollidersEnabled(*b, true);
    };
    if (texture)
        engine::Tween::color(texture, {1, 1, 1, 1}, 1).ease(engine::Ease::Linear).onComplete(enable);
    else
        enable();
}

}  // namespace game
