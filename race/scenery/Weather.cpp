/*
 * Runs the moving scenery of a race: snow with wind, an erupting volcano, a flashing glow and two
 * kinds of drifting cloud. Snow and volcano are endless routines started in onCreate; the glow's
 * routine lives from onVisible to onInvisible; the clouds move per frame or per physics step.
 * Particle systems, tweens and the camera are held by Ref and fetched again after each wait or
 * step, since they may be gone by then.
 */
#include "race/scenery/Weather.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/alpha_tween.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/scale_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr double kSnowTick = 0.1;
constexpr float kSnowRateStep = 5;

void setParticleOrder(engine::ParticleSystem* ps, int order) {
    if (!ps) return;
    if (auto* r = ps->object().get<engine::ParticleRenderer>()) r->sortingOrder = order;
}
}  // namespace

// ---- SnowShows

void SnowShows::declareFields(engine::Fields<SnowShows>& f) {
    f("Left", &SnowShows::Left);
    f("Right", &SnowShows::Right);
    f("Renderorder", &SnowShows::Renderorder);
    f("MaxEmitRate", &SnowShows::MaxEmitRate);
    f("snow", &SnowShows::snow);
    f("BegionAudio", &SnowShows::BegionAudio);
    f("LoopAudio", &SnowShows::LoopAudio);
    f("Audiotime", &SnowShows::Audiotime);
}

void SnowShows::onCreate() {
    if (!snow) snow = object().get<engine::ParticleSystem>();
    setParticleOrder(snow.get(), Renderorder);
    windTime = 0;
    loopVolume = 1;
    startRoutine("SnowLoop", SnowLoop());
}

engine::Routine SnowShows::SnowLoop() {
    for (;;) {
        co_await engine::wait::seconds(kSnowTick);
        tick();
    }
}

// One step of 0.1 s. The rate climbs by 5 inside the range and falls by 5 outside it, so going
// between 0 and 150 takes 30 ticks, about 3 s. Outside, a rate above 0 is the sign that there is
// still something to fade.
void SnowShows::tick() {
    engine::ParticleSystem* ps = snow.get();
    MgrAudio* audio = App::Audio();
    float x = transform().position().x;
    auto setLoopVolume = [&](float volume) {
        if (!audio) return;
        if (engine::AudioSource* loop = audio->GetAudioSource(LoopAudio))
            loop->setVolume(audio->IsLowered() ? volume * audio->VolumeRatio : volume);
    };
    if (Left <= x && x <= Right) {
        // windTime picks the sound: with Audiotime at 1.7, the begin sound is asked for during
        // about the first 17 ticks inside, then the loop.
        windTime += static_cast<float>(kSnowTick);
        if (audio) {
            if (windTime <= Audiotime)
                audio->PlayAudio(BegionAudio, false, 0.8f, 1, nullptr, false);
            else
                audio->PlayAudio(LoopAudio, true, 1, 1, nullptr, false);
        }
        loopVolume = 1;
        setLoopVolume(1);
        if (ps) {
            ps->emission.rateOverTime =
                MaxEmitRate > 0 ? std::min(ps->emission.rateOverTime + kSnowRateStep, MaxEmitRate) : 0.f;
            ps->emission.enabled = true;
        }
        return;
    }
    float rate = ps ? ps->emission.rateOverTime : 0.f;
    if (rate <= 0) return;  // the snow has died out: nothing to fade or stop
    // Reset here so that the next entry opens with the begin sound again.
    windTime = 0;
    // Takes a fifth off per tick: 1, 0.8, 0.64, 0.512. This nears 0 without reaching it, so
    // StopAudio below is what ends the sound.
    loopVolume = loopVolume + (0 - loopVolume) * 0.2f;
    setLoopVolume(loopVolume);
    rate -= kSnowRateStep;
    if (rate <= 0) {
        rate = 0;
        if (audio) {
            audio->StopAudio(BegionAudio);
            audio->StopAudio(LoopAudio);
        }
        // ps can't be null here: a null system gives rate 0, which returned above.
        ps->emission.enabled = false;
    }
    ps->emission.rateOverTime = rate;
}

// ---- FireMoutainMaterial

void FireMoutainMaterial::declareFields(engine::Fields<FireMoutainMaterial>& f) {
    f("OrderDepth", &FireMoutainMaterial::OrderDepth);
    f("fire", &FireMoutainMaterial::fire);
    f("FireSpeed", &FireMoutainMaterial::FireSpeed);
}

void FireMoutainMaterial::onCreate() {
    if (!fire) fire = object().get<engine::ParticleSystem>();
    setParticleOrder(fire.get(), OrderDepth);
    startRoutine("EruptLoop", EruptLoop());
}

// The first eruption comes after 2 to 8 s; later plays are 4.5 to 16.5 s apart, the 0.5 s plus two
// random waits. A destroyed system skips the play while the loop runs on.
engine::Routine FireMoutainMaterial::EruptLoop() {
    for (;;) {
        co_await engine::wait::seconds(engine::Random::range(2.f, 8.f));
        if (engine::ParticleSystem* ps = fire.get()) ps->play();
        co_await engine::wait::seconds(0.5);
        co_await engine::wait::seconds(engine::Random::range(2.f, 8.f));
    }
}

// ---- CameraLight

void CameraLight::onCreate() {
    alphaTween = object().get<engine::AlphaTween>();
    scaleTween = object().get<engine::ScaleTween>();
    if (!alphaTween || !scaleTween)
        engine::log::warning("CameraLight on " + object().name() +
                             ": needs an alpha and a scale tween; no flash");
}

void CameraLight::onVisible() {
    if (!alphaTween || !scaleTween || flashing()) return;
    flash_ = startRoutine("FlashLoop", FlashLoop());
}

void CameraLight::onInvisible() {
    if (flash_) stopRoutine(flash_);
    flash_ = {};
}

// One round is a wait, a flash lasting the alpha tween's duration, and a reset. With d = 1 the
// wait is 1 to 5 s; with d = 6 it is 6 s, because range(6, 5) would be upside down. A tween lost
// during a wait ends the routine.
engine::Routine CameraLight::FlashLoop() {
    for (;;) {
        engine::AlphaTween* alpha = alphaTween.get();
        engine::ScaleTween* scale = scaleTween.get();
        if (!alpha || !scale) co_return;
        float d = alpha->duration;
        co_await engine::wait::seconds(d < 5 ? engine::Random::range(d, 5.f) : d);
        if ((alpha = alphaTween.get()) == nullptr || (scale = scaleTween.get()) == nullptr) co_return;
        alpha->playForward();
        scale->playForward();
        co_await engine::wait::seconds(d);
        if ((alpha = alphaTween.get()) == nullptr || (scale = scaleTween.get()) == nullptr) co_return;
        // Stopped as well: a tween still on its last step would otherwise run on from the start.
        alpha->setEnabled(false);
        scale->setEnabled(false);
        alpha->resetToBeginning();
        scale->resetToBeginning();
        // Comes after the reset, so the glow has no size until the next flash, whatever scale the
        // tween starts from.
        transform().setLocalScale({0, 0, 0});
    }
}

// ---- CloudMove

void CloudMove::declareFields(engine::Fields<CloudMove>& f) {
    f("_MoveWidth", &CloudMove::_MoveWidth);
    f("_MinSpeed", &CloudMove::_MinSpeed);
    f("_MaxSpeed", &CloudMove::_MaxSpeed);
    f("speed", &CloudMove::speed);
}

void CloudMove::onCreate() {
    speed = engine::Random::range(_MinSpeed, _MaxSpeed);
    if (_MoveWidth <= 0)
        engine::log::warning("CloudMove on " + object().name() + ": _MoveWidth " +
                             std::to_string(_MoveWidth) + " is not above 0; it never wraps");
}

void CloudMove::onFrame() {
    transform().translate(transform().right() * (speed * static_cast<float>(engine::Time::delta())));
    if (_MoveWidth <= 0) return;
    float half = static_cast<float>(_MoveWidth) / 2;
    engine::Vec3 p = transform().localPosition();
    // Only the right edge is tested, so a cloud must move right to wrap. With a width of 4096, x =
    // 2049 goes to -2048; z becomes 0 and a new speed is drawn.
    if (p.x > half) {
        transform().setLocalPosition({-half, p.y, 0});
        speed = engine::Random::range(_MinSpeed, _MaxSpeed);
    }
}

// ---- CloudSmartMove

void CloudSmartMove::declareFields(engine::Fields<CloudSmartMove>& f) {
    f("_MoveWidth", &CloudSmartMove::_MoveWidth);
    f("_MinSpeed", &CloudSmartMove::_MinSpeed);
    f("_MaxSpeed", &CloudSmartMove::_MaxSpeed);
    f("speed", &CloudSmartMove::speed);
    f("hidden", &CloudSmartMove::hidden);
}

void CloudSmartMove::onCreate() {
    spriteRenderer = object().get<engine::SpriteRenderer>();
    speed = engine::Random::range(_MinSpeed, _MaxSpeed);
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::log::warning("CloudSmartMove on " + object().name() + ": no main camera; it stays still");
        return;
    }
    viewCamera = &cam->object();
    // Drawn once and used only by place(), so the cloud keeps its scene height until it is first
    // re-placed.
    yOffset = engine::Random::range(-6.f, 11.f);
    // Fits a width meant for a 4:3 view to the real one: 80 stays 80 at 4:3 and becomes about
    // 106.7 at 16:9. The field itself is overwritten, so a second run would scale it again.
    _MoveWidth = _MoveWidth / 1.3333334f * cam->aspect();
}

void CloudSmartMove::onPhysicsStep() {
    engine::SceneObject* cam = viewCamera.get();
    if (hidden || !cam) return;
    transform().translate(transform().right() * (speed * static_cast<float>(engine::Time::fixedStep())));
    engine::Vec3 c = cam->transform().position();
    float x = transform().position().x;
    bool leftEdge;
    // With the camera at x = 100 and a width of 80, a cloud beyond 140 goes to 60 and one below 60
    // goes to 140.
    if (x - c.x > _MoveWidth / 2)
        leftEdge = true;
    else if (c.x - x > _MoveWidth / 2)
        leftEdge = false;
    else
        return;
    place(leftEdge);
    if (engine::Random::value() > 0.7f) {
        // Happens about three times in ten. hidden also stops the steps above, so the cloud
        // neither drifts nor is re-placed until the delayed call shows it.
        hidden = true;
        if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->setEnabled(false);
        // A Ref instead of this, as the cloud may be destroyed within the 3 s.
        engine::Ref<CloudSmartMove> self(this);
        if (MgrTool* tool = App::Tool())
            tool->DelayCall(
                3,
                [self, leftEdge] {
                    if (CloudSmartMove* cloud = self.get())
                        leftEdge ? cloud->ShowAtLeft() : cloud->ShowAtRight();
                },
                false);
    }
}

void CloudSmartMove::place(bool leftEdge) {
    engine::SceneObject* cam = viewCamera.get();
    if (!cam) return;
    engine::Vec3 c = cam->transform().position();
    float edge = leftEdge ? c.x - _MoveWidth / 2 : c.x + _MoveWidth / 2;
    transform().setPosition({edge, c.y + yOffset, transform().position().z});
    speed = engine::Random::range(_MinSpeed, _MaxSpeed);
    float s = engine::Random::range(0.8f, 1.2f);
    transform().setLocalScale({s, s, s});
}

void CloudSmartMove::ShowAtLeft() {
    hidden = false;
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->setEnabled(true);
    // Placed again, since the camera may have moved during the pause.
    place(true);
}

void CloudSmartMove::ShowAtRight() {
    hidden = false;
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->setEnabled(true);
    place(false);
}

}  // namespace game
