/*
 * Gives the garage buttons one shared press, drag and release path on top of DragObject. A press
 * goes through PressStep and BeginPress, which cancel the button pressed before and record this
 * one with the controller. DragStep notes the time and x offset of a drag, and the release in
 * PressStep reads those two values to tell a quick fling from a drag that simply ends. The
 * controller is looked up on first need, and the steps that use it pass over a missing one.
 */
#include "menus/garage/GarageButtonBase.h"

#include <cmath>

#include "core/ui/DragObject.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/event_camera.h"

namespace game {

LevelManager_SelectCar* GarageButtonBase::LevelManager() {
    if (!levelManager_) levelManager_ = engine::findFirst<LevelManager_SelectCar>(true);
    return levelManager_.get();
}

void GarageButtonBase::SetLevelManager(LevelManager_SelectCar* manager) { levelManager_ = manager; }

engine::Tween GarageButtonBase::ScaleMove(float scale, bool keep) {
    engine::SceneObject* move = trans_Move.get();
    if (!move) return {};
    if (keep && pressTween) pressTween.kill();
    engine::Tween t = engine::Tween::localScale(move, {scale, scale, scale}, moveDuration);
    if (keep) pressTween = t;
    return t;
}

void GarageButtonBase::SetSelectedLook(bool selected) {
    if (engine::SceneObject* on = go_Selected.get()) on->setActive(selected);
    if (engine::SceneObject* off = go_NotSelected.get()) off->setActive(!selected);
}

void GarageButtonBase::StartClickGuard() {
    LevelManager_SelectCar* manager = LevelManager();
    if (!manager) return;
    manager->canClickButton = false;
    engine::Ref<LevelManager_SelectCar> ref(manager);
    // An older guard is stopped first, or its earlier deadline would turn clicks back on while the
    // new wait is still running.
    stopRoutines("ClickGuard");
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // its parameters into its frame but not the lambda's captures.
    startRoutine("ClickGuard", [](engine::Ref<LevelManager_SelectCar> m, float wait) -> engine::Routine {
        co_await engine::wait::seconds(wait);
        if (LevelManager_SelectCar* live = m.get()) live->canClickButton = true;
    }(ref, moveDuration + 0.1f));
}

bool GarageButtonBase::BeginPress() {
    if (isPressed) return false;
    LevelManager_SelectCar* manager = LevelManager();
    if (manager) {
        manager->CancelLastPress();
        manager->m_curPressDownButton = &object();
    }
    DragObject::OnPress(true);
    return true;
}

void GarageButtonBase::PressStep(bool pressed, void (LevelManager_SelectCar::*fling)(float)) {
    if (pressed) {
        if (BeginPress()) ShowPressed();
        return;
    }
    if (!isPressed || engine::ui::current().touchId != touchId) return;
    LevelManager_SelectCar* m = LevelManager();
    if (m && m->m_curPressDownButton.get() == &object()) m->m_curPressDownButton = nullptr;
    isPressed = false;
    if (!dragStarted) {
        SelectOnRelease(true);
        return;
    }
    const float since = static_cast<float>(engine::Time::now()) - lastDragTime;
    // A drag last moved 0.03 s ago with dx 0.8 flings the row; one held still for 0.1 s, or with
    // dx 0.4, just ends.
    if (m && m->ifCanDrag && since <= 0.05f && std::abs(lastDragDx) > 0.5f) (m->*fling)(lastDragDx);
}

bool GarageButtonBase::DragStep(engine::Vec3& offset) {
    const engine::ui::Current& now = engine::ui::current();
    if (!isPressed || now.touchId != touchId || !enabled()) return false;
    lastDragTime = static_cast<float>(engine::Time::now());
    if (!DragOffset(offset)) return false;
    offset.y = 0;
    lastDragDx = offset.x;
    return true;
}

}  // namespace game
