#pragma once

#include <string>

#include "platform/anim/curve.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/input/finger_event.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace engine {
class Camera;
}

namespace game {

class QuitApp;

// The map screen: one finger drags the main camera over a wide map between the outer bounds and it springs
// back inside the inner bounds; level buttons leave through EnterLevel, the back button through
// BackToSelectCar. The camera's x is remembered for the run (MgrData::mapScenePos, 9999 before the first
// visit, which pans slowly to the start of the map). Two music tracks alternate at random over waves.
//
// Kept as designed: the back button is an AppUIButton, busy for its first second; the wave fades with the
// id "bgm" into a level and "wave" to the garage; the first pop-out of a later visit is silent; StopAudio of
// the old track does not reach the "bgm" object's own source (PlayAudioOn replaces its clip). A load the
// scene loader refuses leaves the map browsing, so the child can tap again. A missing music clip stops the
// playlist with one line.
class LevelManager_SelectMap : public engine::ComponentT<LevelManager_SelectMap> {
   public:
    struct Range {
        float min = 0;
        float max = 0;
    };
    static constexpr float kNoPosition = 9999;

    engine::Curve _curve_ClickObj;
    bool isChangingLevel = false;
    bool canDrag = true;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SceneObject> trans_LeftOutside;
    engine::Ref<engine::SceneObject> trans_LeftInside;
    engine::Ref<engine::SceneObject> trans_RightOutside;
    engine::Ref<engine::SceneObject> trans_RightInside;
    Range outerBounds;
    Range innerBounds;
    engine::Vec3 lastFingerWorldPoint;
    engine::Ref<engine::AudioSource> audio_Bgm;
    std::string musicPrefix = "bgm_choose_level_";
    std::string currentTrack;
    float trackLength = 0;
    float trackStartTime = 0;
    std::string waveSoundName = "amb_wave_island_loop";
    engine::Ref<engine::AudioSource> waveSource;
    bool ifCanPlayAudio_IconOut = false;
    std::string iconOutSoundName = "icon_out";
    engine::Ref<engine::SceneObject> backButton;
    engine::Tween m_moveTweener;
    std::string m_backSceneName = "selectcarnew2";
    engine::Ref<QuitApp> m_quitApp;

    static void declareFields(engine::Fields<LevelManager_SelectMap>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void EnterLevel(const std::string& levelName);
    void BackToSelectCar();
    void PlayIconOutSound();
    void ShowBackButton();
    void HideBackButton();

    void OnFingerDown(const engine::FingerEvent& e);
    void OnFingerMotion(const engine::FingerEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);

    // False when a bound point is missing (dragging is then off).
    bool hasBounds() const { return hasBounds_; }

   private:
    engine::Vec3 FingerWorldPoint(engine::Vec2 screen) const;
    void PlayTrack();
    void FadeOutSound(const char* waveId);
    engine::Routine IconOutGuard();

    bool hasBounds_ = false;
    bool playlistOn_ = false;
    float depth_ = 10;
};

}  // namespace game
