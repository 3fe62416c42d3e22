#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The race camera on the main camera: after every frame's updates it follows Target in x and y and zooms
// by z; it never shows anything left of the level start, and it plays the race music.
//
// Built differently from a plain reading of the design, on purpose:
// - a track that cannot be played is retried one physics step later; after 3 failures in a row the music
//   ends with one log line;
// - the fades skip backAudio once the audio manager has released it;
// - fewer than 3 bgmNames draw from the names there are; none plays no music (one log line).
class CameraFollowCar : public engine::ComponentT<CameraFollowCar> {
   public:
    static constexpr const char* kMusicRoutine = "PlayBackgroundMusic";

    float ZSmooth = 10;
    float XSmooth = 1;
    float YSmooth = 1;
    engine::Ref<engine::SceneObject> Target;
    float _XOffset = 0;
    float _YOffset = 0;
    float _Zoffset = 0;
    float leftLimit = 0;
    float LeftLimit1024 = -133;
    float LeftLimit169 = -129;
    float ScalLimit = -124.5f;
    int zoomOn = 1;
    engine::Color moveSmokeColor = engine::Color::white();
    bool m_needPlayBackMusic = true;
    std::string backMusicName;
    std::vector<std::string> bgmNames{"bgm_ingame_1", "bgm_ingame_2", "bgm_ingame_3"};
    engine::Ref<engine::AudioSource> backAudio;
    engine::Ref<engine::AudioSource> bgmFader;

    static void declareFields(engine::Fields<CameraFollowCar>& f);

    void SetZoom(float zOffset, float zSmooth);
    // Stops the music routine; the current track plays on and the camera keeps following.
    void StopFollow();
    void StopMusicRoutine() { StopFollow(); }
    engine::Routine PlayBackgroundMusic();
    void FadeInBackgroundMusic();
    void FadeOutBackgroundMusic();

    void onStart() override;
    void onLateFrame() override;

   private:
    void Fade(float from, float to);
};

}  // namespace game
