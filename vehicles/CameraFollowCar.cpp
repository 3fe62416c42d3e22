/*
 * Moves the camera after a target, with a left stop and a zoom that depends on x, and plays race
 * music in an endless routine. Start-up picks the left stop from the screen shape and creates a
 * separate audio source that serves only as a volume carrier for fades. The routine keeps the
 * current track in backAudio, and a fade copies the carrier's volume onto whatever track is there.
 */
#include "vehicles/CameraFollowCar.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/data/asset.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

void CameraFollowCar::declareFields(engine::Fields<CameraFollowCar>& f) {
    f("ZSmooth", &CameraFollowCar::ZSmooth);
    f("XSmooth", &CameraFollowCar::XSmooth);
    f("YSmooth", &CameraFollowCar::YSmooth);
    f("Target", &CameraFollowCar::Target);
    f("_XOffset", &CameraFollowCar::_XOffset);
    f("_YOffset", &CameraFollowCar::_YOffset);
    f("_Zoffset", &CameraFollowCar::_Zoffset);
    f("leftLimit", &CameraFollowCar::leftLimit);
    f("LeftLimit1024", &CameraFollowCar::LeftLimit1024);
    f("LeftLimit169", &CameraFollowCar::LeftLimit169);
    f("ScalLimit", &CameraFollowCar::ScalLimit);
    f("zoomOn", &CameraFollowCar::zoomOn);
    f("moveSmokeColor", &CameraFollowCar::moveSmokeColor);
    f("m_needPlayBackMusic", &CameraFollowCar::m_needPlayBackMusic);
    f("backMusicName", &CameraFollowCar::backMusicName);
    f("bgmNames", &CameraFollowCar::bgmNames)
        .names(engine::NameKind::Resource, "Audios/", engine::AssetType::AudioClip);
    f("backAudio", &CameraFollowCar::backAudio);
    f("bgmFader", &CameraFollowCar::bgmFader);
}

void CameraFollowCar::onStart() {
    engine::SceneObject* bgm = engine::createObject("BGM");
    auto* fader = bgm->add<engine::AudioSource>();
    fader->playOnStart = false;
    bgmFader = fader;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) camera = object().get<engine::Camera>();
    const float aspect = camera ? camera->aspect() : 0.f;
    // A 16:9 screen has an aspect of about 1.78 and takes LeftLimit169; 4:3, at 1.33, takes the
    // other. With no camera the aspect is 0, which also selects LeftLimit1024.
    leftLimit = aspect > 1.7f ? LeftLimit169 : LeftLimit1024;
    if (m_needPlayBackMusic) startRoutine(kMusicRoutine, PlayBackgroundMusic());
}

void CameraFollowCar::onLateFrame() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Vec3 at = transform().position();
    const engine::Vec3 goal = target->transform().position();
    const float time = static_cast<float>(engine::Time::timeSinceStart());
    const float x = engine::math::lerp(at.x, goal.x, time * XSmooth) + _XOffset;
    const float y = engine::math::lerp(at.y, goal.y, time * YSmooth) + _YOffset;
    // zoomOn still holds the previous frame's result, as it is updated below. With _Zoffset 5 the
    // depth aimed for is -15 when zoomed and -10 otherwise.
    const float z = engine::math::lerp(at.z, -10.f - _Zoffset * static_cast<float>(zoomOn),
                                       ZSmooth * static_cast<float>(engine::Time::fixedStep()));
    transform().setPosition({x, y, z});
    // At the left stop only x is replaced, so height and depth keep moving smoothly, and the zoom
    // is switched off.
    if (x <= leftLimit) {
        zoomOn = 0;
        transform().setPosition({leftLimit, y, z});
    } else {
        zoomOn = x > ScalLimit ? 1 : 0;
    }
}

void CameraFollowCar::SetZoom(float zOffset, float zSmooth) {
    _Zoffset = zOffset;
    ZSmooth = zSmooth;
}

// Ends only the music routine, so no further track is chosen; Target is kept and the camera goes
// on following it.
void CameraFollowCar::StopFollow() { stopRoutines(kMusicRoutine); }

// Plays one track after another, moving on when backAudio is gone or its object is about to be
// destroyed. Three failures in a row end the routine, and any success resets the count.
engine::Routine CameraFollowCar::PlayBackgroundMusic() {
    int failures = 0;
    for (;;) {
        if (bgmNames.empty()) {
            engine::log::warning("CameraFollowCar: no race music names");
            co_return;
        }
        // At most the first three names are candidates: five names give a count of 3, two give 2.
        const int count = std::min(3, static_cast<int>(bgmNames.size()));
        backMusicName = bgmNames[static_cast<size_t>(engine::Random::range(0, count))];
        MgrAudio* audio = App::Audio();
        engine::AudioSource* source =
            audio ? audio->PlayAudio(backMusicName, false, 0.8f, 1, nullptr, false) : nullptr;
        backAudio = source;
        if (!source) {
            if (++failures >= 3) {
                engine::log::error("CameraFollowCar: no race music could be played");
                co_return;
            }
            // Waiting a step before the retry keeps failed attempts from running back to back
            // within one step.
            co_await engine::wait::nextPhysicsStep();
            continue;
        }
        failures = 0;
        while (backAudio && !backAudio->object().destroyPending()) co_await engine::wait::nextPhysicsStep();
    }
}

void CameraFollowCar::FadeInBackgroundMusic() { Fade(0, 0.8f); }

void CameraFollowCar::FadeOutBackgroundMusic() { Fade(0.8f, 0); }

void CameraFollowCar::Fade(float from, float to) {
    engine::AudioSource* fader = bgmFader.get();
    if (!fader) return;
    fader->setVolume(from);
    engine::Ref<CameraFollowCar> self(this);
    engine::Ref<engine::AudioSource> faderRef(fader);
    // The callback holds Refs and checks them, because the tween runs on after this method
    // returns. It looks up backAudio on each update, so a track that changes in mid-fade is picked
    // up too.
    engine::Tween::volume(fader, to, 0.5f).onUpdate([self, faderRef] {
        CameraFollowCar* camera = self.get();
        engine::AudioSource* f = faderRef.get();
        if (!camera || !f) return;
        if (engine::AudioSource* track = camera->backAudio.get()) track->setVolume(f->volume());
    });
}

}  // namespace game
