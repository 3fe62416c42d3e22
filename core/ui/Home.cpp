/*
 * Runs a button that opens its lock and then leaves the scene. isLocked selects the visible sprite
 * and decides whether a click acts; isBusy makes OnPress and OnClick ignore input until the
 * delayed call from ClearBusyAfter resets it. An accepted click on the closed lock goes through
 * SetLocked and the sound, then to either _Event or the scene load.
 */
#include "core/ui/Home.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "platform/anim/alpha_tween.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/color_target.h"

namespace game {
namespace {

// Scales and fades together over 0.3 s. A hidden sprite stays active at scale 0, so it can be
// shown again by the same call.
void showSprite(engine::SceneObject* sprite, bool shown) {
    if (!sprite) return;
    const float to = shown ? 1.f : 0.f;
    engine::Tween::localScale(sprite, engine::Vec3{to, to, to}, 0.3f);
    if (engine::ColorTarget* target = engine::findColorTarget(*sprite))
        engine::Tween::alpha(target, to, 0.3f);
}

}  // namespace

void Home::onStart() {
    if (!_LockSprite) engine::log::warning("Home: _LockSprite is not set");
    // Starting at scale zero keeps the open lock invisible and lets SetLocked grow it from
    // nothing.
    if (engine::SceneObject* unlock = _UnlockSprite.get())
        unlock->transform().setLocalScale(engine::Vec3::zero());
    else
        engine::log::warning("Home: _UnlockSprite is not set");
    Detection::PlaceIfExtremeAspect(&object(), DetectionSlot::Home, DetectionOrientation::LandScape);
    ClearBusyAfter(1);
}

void Home::ClearBusyAfter(float seconds) {
    // The button may be destroyed before the delay ends, so the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<Home> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            seconds,
            [self] {
                if (Home* h = self.get()) h->isBusy = false;
            },
            false);
}

void Home::OnPress(bool pressed) {
    if (isBusy) return;
    const float to = pressed ? 1.2f : 1.f;
    if (engine::SceneObject* shown = Shown())
        engine::Tween::localScale(shown, engine::Vec3{to, to, to}, 0.2f);
}

void Home::SetLocked(bool locked) {
    isLocked = locked;
    engine::SceneObject* lockSprite = _LockSprite.get();
    engine::SceneObject* unlockSprite = _UnlockSprite.get();
    // The sprite may be inactive in the scene, and scaling an inactive object would show nothing.
    if (!locked && unlockSprite) unlockSprite->setActive(true);
    engine::SceneObject* shown = locked ? lockSprite : unlockSprite;
    showSprite(shown, true);
    showSprite(locked ? unlockSprite : lockSprite, false);
    if (MgrTool* tool = App::Tool(); tool && shown) tool->PunchScaleStrong(shown, 0.3f, false);
}

void Home::OnClick() {
    if (isBusy) return;
    isBusy = true;
    ClearBusyAfter(0.5f);
    // A click on an open lock still starts the 0.5 s busy time but has no other effect.
    if (!isLocked) return;
    SetLocked(false);
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio("button_press", false, 1, 1, nullptr, false);
    if (_Event.persistentCount() > 0) {
        _Event.invoke();
    } else if (MgrLevel* level = App::Level()) {
        level->LoadScene(_NextLevel, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true);
    }
}

}  // namespace game
