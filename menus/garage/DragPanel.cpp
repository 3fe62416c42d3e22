/*
 * Turns drags on the garage's background into movement of the driver row or the car strip, chosen
 * by the manager's curState. A press cancels the button held before and registers this panel as
 * the pressed one. Drag steps shift the target directly and remember their time and width, from
 * which the release decides whether to glide on.
 */
#include "menus/garage/DragPanel.h"

#include <cmath>

#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/pointer.h"

namespace game {

void DragPanel::declareFields(engine::Fields<DragPanel>& f) {
    declareBaseFields(f);
    f("levelManager", &DragPanel::levelManager);
}

LevelManager_SelectCar* DragPanel::Manager() {
    if (!levelManager) levelManager = engine::findFirst<LevelManager_SelectCar>(true);
    return levelManager.get();
}

void DragPanel::onCreate() { Manager(); }

void DragPanel::OnPress(bool pressed) {
    LevelManager_SelectCar* m = Manager();
    if (!m || (m->curState != SelectCarState::chooseDriver && m->curState != SelectCarState::chooseCar))
        return;
    if (pressed) {
        // A second finger is ignored while the first still holds the panel.
        if (isPressed) return;
        // The earlier press is cancelled before the panel registers itself, or the panel would be
        // the one cancelled.
        m->CancelLastPress();
        m->m_curPressDownButton = &object();
        DragObject::OnPress(true);
        return;
    }
    if (!isPressed || engine::ui::current().touchId != touchId) return;
    // The entry is cleared only if it is still this panel's, so a newer press elsewhere is kept.
    if (m->m_curPressDownButton.get() == &object()) m->m_curPressDownButton = nullptr;
    isPressed = false;
    const float since = static_cast<float>(engine::Time::now()) - lastDragTime;
    // A flick needs a drag step at most 0.05 s old and wider than 0.5: a step of 0.8 glides on
    // when released after 0.02 s, but not after 0.1 s.
    if (m->ifCanDrag && since <= 0.05f && std::abs(lastDragDx) > 0.5f) {
        if (m->curState == SelectCarState::chooseCar) m->FlingRooms(lastDragDx);
        if (m->curState == SelectCarState::chooseDriver) m->FlingDrivers(lastDragDx);
    }
}

void DragPanel::OnDrag(engine::Vec2) {
    LevelManager_SelectCar* m = Manager();
    if (!m || !m->ifCanDrag) return;
    if (m->curState != SelectCarState::chooseDriver && m->curState != SelectCarState::chooseCar) return;
    const engine::ui::Current& now = engine::ui::current();
    if (!isPressed || now.touchId != touchId || !enabled()) return;
    lastDragTime = static_cast<float>(engine::Time::now());
    engine::Vec3 offset;
    if (!DragOffset(offset)) return;
    // Row and strip move sideways only, so the vertical part is dropped.
    offset.y = 0;
    lastDragDx = offset.x;
    if (m->curState == SelectCarState::chooseDriver) {
        if (engine::SceneObject* row = m->dragButtonPanel_SelectDriver.get())
            row->transform().setPosition(row->transform().position() + offset);
    } else if (engine::SceneObject* strip = m->trans_DragTarget.get()) {
        strip->transform().setPosition(strip->transform().position() + offset);
        // The manager's m_moveLength adds up the signed steps of the car strip; the driver row
        // does not count towards it.
        m->m_moveLength += offset.x;
    }
}

// Ends the press without the flick test, so a cancelled drag does not glide on.
void DragPanel::CancelPress() {
    if (LevelManager_SelectCar* m = Manager()) m->m_curPressDownButton = nullptr;
    isPressed = false;
}

}  // namespace game
