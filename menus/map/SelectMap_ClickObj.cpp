/*
 * Plays a sound and a scale tween on a tapped decoration, with isReady as the lock that Reset
 * holds for a second.
 */
#include "menus/map/SelectMap_ClickObj.h"

#include "menus/map/LevelManager_SelectMap.h"
#include "platform/anim/tween.h"
#include "platform/scene/world.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void SelectMap_ClickObj::declareFields(engine::Fields<SelectMap_ClickObj>& f) {
    f("isReady", &SelectMap_ClickObj::isReady);
    f("trans_Target", &SelectMap_ClickObj::trans_Target);
    f("scale_Target", &SelectMap_ClickObj::scale_Target);
    f("duration_Scale", &SelectMap_ClickObj::duration_Scale);
    f("levelManager", &SelectMap_ClickObj::levelManager);
    f("str_Sound", &SelectMap_ClickObj::str_Sound);
}

void SelectMap_ClickObj::OnDecorationClick() {
    if (!isReady) return;
    // Looked up on the first accepted tap if scene data named no manager, then kept.
    if (!levelManager) levelManager = engine::findFirst<LevelManager_SelectMap>();
    race::PlayMultAudio(str_Sound);
    // The lock starts before the target test, so a decoration without a target still sounds and is
    // still limited: after a tap at 0 s, one at 0.6 s is ignored and one at 1.1 s counts.
    startRoutine("Reset", Reset());
    engine::SceneObject* target = trans_Target.get();
    if (!target) return;
    engine::Tween tween = engine::Tween::localScale(target, scale_Target, duration_Scale).target(target);
    if (LevelManager_SelectMap* map = levelManager.get()) tween.ease(map->_curve_ClickObj);
}

engine::Routine SelectMap_ClickObj::Reset() {
    isReady = false;
    co_await engine::wait::seconds(1);
    isReady = true;
}

}  // namespace game
