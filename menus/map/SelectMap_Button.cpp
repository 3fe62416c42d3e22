/*
 * Drives a level button from hidden figure to level start. onStart hides the figure, onVisible
 * starts PopOut once, and PopOut shows it, begins "idle" and launches DozeLoop. The end of the
 * first "idle" sets isReady, which OnButtonClick requires before it hands levelName to the map's
 * EnterLevel.
 */
#include "menus/map/SelectMap_Button.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/base/random.h"
#include "platform/data/asset.h"
#include "platform/scene/scene_object.h"
#include "race/setup/RaceHelpers.h"

namespace game {

namespace {

engine::AnimationState* StateOf(const engine::Ref<engine::SkeletonAnimation>& skeleton) {
    return skeleton ? skeleton->state() : nullptr;
}

engine::SceneObject* FigureOf(const engine::Ref<engine::SkeletonAnimation>& skeleton) {
    return skeleton ? &skeleton->object() : nullptr;
}

}  // namespace

void SelectMap_Button::declareFields(engine::Fields<SelectMap_Button>& f) {
    f("levelManager", &SelectMap_Button::levelManager);
    f("skeleton", &SelectMap_Button::skeleton);
    f("sleepRange", &SelectMap_Button::sleepRange);
    f("startDelay", &SelectMap_Button::startDelay);
    f("levelName", &SelectMap_Button::levelName).names(engine::NameKind::Scene);
    f("clickSoundName", &SelectMap_Button::clickSoundName);
    f("appearDelay", &SelectMap_Button::appearDelay);
    f("isReady", &SelectMap_Button::isReady);
}

void SelectMap_Button::onStart() {
    if (engine::AnimationState* state = StateOf(skeleton)) state->addAnimation(0, "idle", true, 0);
    // onVisible takes an inactive figure to mean that the pop-out is still to come.
    if (engine::SceneObject* figure = FigureOf(skeleton)) figure->setActive(false);
}

void SelectMap_Button::onVisible() {
    engine::SceneObject* figure = FigureOf(skeleton);
    // popping_ is never cleared, so scrolling away and back, even during the delay, cannot start a
    // second PopOut.
    if (popping_ || !figure || figure->isActiveSelf()) return;
    popping_ = true;
    startRoutine("PopOut", PopOut());
}

engine::Routine SelectMap_Button::PopOut() {
    LevelManager_SelectMap* map = levelManager.get();
    if (map && map->m_moveTweener.isActive() && appearDelay > 0) co_await engine::wait::seconds(appearDelay);
    // levelManager is read again because the map may have gone during the wait.
    if (LevelManager_SelectMap* m = levelManager.get()) m->PlayIconOutSound();
    if (engine::SceneObject* figure = FigureOf(skeleton)) figure->setActive(true);
    if (engine::AnimationState* state = StateOf(skeleton)) {
        engine::Ref<SelectMap_Button> self(this);
        state->setAnimation(0, "idle", true).onComplete([self](engine::TrackEntry) {
            // A later loop reporting completion again would only set isReady to true once more.
            if (self) self->OnFirstIdleDone();
        });
    }
    startRoutine("DozeLoop", DozeLoop());
}

engine::Routine SelectMap_Button::DozeLoop() {
    co_await engine::wait::seconds(startDelay);
    for (;;) {
        const float lo = std::min(sleepRange.x, sleepRange.y);
        const float hi = std::max(sleepRange.x, sleepRange.y);
        // The wait comes before the state test, so a missing skeleton retries after a pause
        // instead of spinning. A sleepRange of (6, 2) gives waits between 6 and 10 s.
        co_await engine::wait::seconds(engine::Random::range(lo, hi) + 4);
        engine::AnimationState* state = StateOf(skeleton);
        if (!state) continue;
        const std::string current = state->getCurrent(0).animationName();
        // A tap animation is not cut short: "sleep" is queued behind it, whereas otherwise it
        // replaces the current animation.
        if (current == "idle_click" || current == "sleep_click")
            state->addAnimation(0, "sleep", false, 0);
        else
            state->setAnimation(0, "sleep", false);
        state->addAnimation(0, "idle", true, 0);
    }
}

void SelectMap_Button::OnButtonClick() {
    LevelManager_SelectMap* map = levelManager.get();
    if (!map || map->isChangingLevel || !isReady) return;
    MgrTool* tool = App::Tool();
    if (tool) tool->PunchScale(&object(), 0, false);
    race::PlayAudio(clickSoundName);
    if (engine::AnimationState* state = StateOf(skeleton)) {
        // The name must be read before setAnimation replaces it. "idle" leads to "idle_click";
        // anything else, such as "sleep", leads to "sleep_click".
        const bool idle = state->getCurrent(0).animationName() == "idle";
        state->setAnimation(0, idle ? "idle_click" : "sleep_click", false);
        state->addAnimation(0, "idle", true, 0);
    }
    if (tool) tool->BlockUiInput(0.5f);
    // Comes last, so the tap gets its punch, sound and animation even if the load is refused.
    map->EnterLevel(levelName);
}

}  // namespace game
