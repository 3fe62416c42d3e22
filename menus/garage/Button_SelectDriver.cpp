/*
 * Runs one driver button from press to saved choice. A press shrinks the button, and the selection
 * follows when both the shrink and the release are done, whichever comes last. A drag instead
 * restores the size and moves the whole row. The manager's _curButton holds the selected button,
 * and selecting another one deselects it first. The choice then goes to GameData, to MgrData and
 * to the manager's ChangeDriver.
 */
#include "menus/garage/Button_SelectDriver.h"

#include <cmath>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/GameData.h"
#include "core/data/MgrData.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/base/log.h"
#include "platform/time/clock.h"
#include "platform/ui/pointer.h"

namespace game {

namespace {

// Gives null when there is no audio manager, so callers must accept a missing source.
engine::AudioSource* play(const std::string& clip) {
    MgrAudio* audio = App::Audio();
    return audio ? audio->PlayMultAudio(clip, 1, 1, false) : nullptr;
}

}  // namespace

void Button_SelectDriver::declareFields(engine::Fields<Button_SelectDriver>& f) {
    using B = Button_SelectDriver;
    declareBaseFields(f);
    f("isClickDown", &B::isClickDown);
    f("trans_Move", &B::trans_Move);
    f("go_Selected", &B::go_Selected);
    f("go_NotSelected", &B::go_NotSelected);
    f("moveDuration", &B::moveDuration);
    f("driverId", &B::driverId);
    f("driverName", &B::driverName);
    f("lastDragTime", &B::lastDragTime);
    f("lastDragDx", &B::lastDragDx);
    f("leftOrder", &B::leftOrder);
    f("rightOrder", &B::rightOrder);
    f("distance", &B::distance);
    f("sprites", &B::sprites);
    f("tintColor", &B::tintColor);
    f("pressSound", &B::pressSound);
    f("releaseSound", &B::releaseSound);
    f("m_needSpecialAudio", &B::m_needSpecialAudio);
    f("m_strSpecialAudio", &B::m_strSpecialAudio);
}

bool Button_SelectDriver::IsCurrent() {
    LevelManager_SelectCar* m = LevelManager();
    return m && m->_curButton.get() == this;
}

// In chooseCar the fade is not updated and the sprites keep their last alpha.
void Button_SelectDriver::onFrame() {
    LevelManager_SelectCar* m = LevelManager();
    if (m && m->curState != SelectCarState::chooseCar) UpdateAlpha();
}

void Button_SelectDriver::OnPress(bool pressed) {
    LevelManager_SelectCar* m = LevelManager();
    if (!m ||
        (m->curState != SelectCarState::chooseDriver && m->curState != SelectCarState::changePanel_LeftRight))
        return;
    PressStep(pressed, &LevelManager_SelectCar::FlingDrivers);
}

void Button_SelectDriver::OnDrag(engine::Vec2) {
    LevelManager_SelectCar* m = LevelManager();
    if (!m || (m->curState != SelectCarState::chooseDriver && !m->ifCanDrag)) return;
    // Only the touch that pressed this button may drag it; another finger's moves are dropped.
    if (!isPressed || engine::ui::current().touchId != touchId || !enabled()) return;
    // While the shrink is still running the restore is left to OnPressTweenDone, which finds
    // dragStarted set.
    if (isClickDown && !pressTween) RestoreOnDragStart();
    engine::Vec3 offset;
    if (!DragStep(offset)) return;
    if (engine::SceneObject* row = m->dragButtonPanel_SelectDriver.get())
        row->transform().setPosition(row->transform().position() + offset);
}

void Button_SelectDriver::ShowPressed() {
    LevelManager_SelectCar* m = LevelManager();
    // The current button does not shrink and isClickDown stays false, so its release selects
    // nothing again.
    if (!m || !m->CanClickDriver() || IsCurrent()) return;
    play(pressSound);
    isClickDown = true;
    engine::Ref<Button_SelectDriver> self(this);
    ScaleMove(0.8f).onComplete([self] {
        if (Button_SelectDriver* b = self.get()) b->OnPressTweenDone();
    });
}

// Settles what happened during the shrink: a drag restores the button, an early release selects it
// now, and a finger still down leaves the choice to the later release.
void Button_SelectDriver::OnPressTweenDone() {
    if (dragStarted)
        RestoreOnDragStart();
    else if (!isPressed)
        SelectOnRelease(false);
}

void Button_SelectDriver::PlaySpecialVoice() {
    if (!m_needSpecialAudio) return;
    LevelManager_SelectCar* m = LevelManager();
    // A null voice is handed on too, so the manager does not keep the source of an earlier driver.
    engine::AudioSource* voice = play(m_strSpecialAudio);
    if (m) m->setDriverVoice(voice);
}

void Button_SelectDriver::SelectOnRelease(bool waitForPressTween) {
    if (!isClickDown) return;
    // A release during the shrink leaves isClickDown set; OnPressTweenDone then calls again with
    // false and gets past this check.
    if (waitForPressTween && pressTween) return;
    play(releaseSound);
    LevelManager_SelectCar* m = LevelManager();
    // The old voice is faded before PlaySpecialVoice registers the new one, since the manager is
    // told of one voice at a time.
    if (m) m->FadeOutDriverVoice();
    PlaySpecialVoice();
    isClickDown = false;
    SetSelectedLook(true);
    ScaleMove(1.2f);
    StartClickGuard();
    if (!m) return;
    // The previous button is read before _curButton is overwritten; the comparison keeps a button
    // from removing its own selected look.
    Button_SelectDriver* previous = m->_curButton.get();
    if (previous && previous != this) previous->Deselect();
    m->_curButton = this;
    SaveChoice();
}

void Button_SelectDriver::SaveChoice() {
    engine::log::info("SetDriver   " + object().name());
    // The choice is written to GameData and mirrored in MgrData, so both must change together.
    GameData::SaveDriver(driverName, driverId);
    if (MgrData* data = App::Data()) {
        data->driverName = driverName;
        data->driverId = driverId;
    }
    if (LevelManager_SelectCar* m = LevelManager()) m->ChangeDriver(driverName);
}

// Clearing isClickDown is what turns the tap into a drag: SelectOnRelease returns at once without
// it.
void Button_SelectDriver::RestoreOnDragStart() {
    isClickDown = false;
    ScaleMove(1);
    StartClickGuard();
}

void Button_SelectDriver::Deselect() {
    SetSelectedLook(false);
    ScaleMove(1, false);
}

// Selects without a tween or click sounds, though a special voice still plays, and does not
// deselect an earlier button. Both values of save store the driver; false only leaves out the log
// line and the manager's ChangeDriver.
void Button_SelectDriver::SelectQuietly(bool save) {
    LevelManager_SelectCar* m = LevelManager();
    if (m) m->_curButton = this;
    SetSelectedLook(true);
    if (engine::SceneObject* move = trans_Move.get()) move->transform().setLocalScale({1.2f, 1.2f, 1});
    PlaySpecialVoice();
    if (save) {
        SaveChoice();
        return;
    }
    GameData::SaveDriver(driverName, driverId);
    if (MgrData* data = App::Data()) {
        data->driverName = driverName;
        data->driverId = driverId;
    }
}

void Button_SelectDriver::CancelPress() {
    if (LevelManager_SelectCar* m = LevelManager()) m->m_curPressDownButton = nullptr;
    isPressed = false;
    isClickDown = false;
    // The selected button keeps its look and enlarged scale; others fall back to the plain look
    // and scale 1.
    if (IsCurrent()) return;
    SetSelectedLook(false);
    ScaleMove(1);
}

void Button_SelectDriver::UpdateAlpha() {
    engine::SceneObject* left = leftOrder.get();
    engine::SceneObject* right = rightOrder.get();
    if (!left || !right) return;
    const float alpha = EdgeAlpha(transform().position().x, left->transform().position().x,
                                  right->transform().position().x, distance);
    // The tint's own alpha is replaced, not multiplied, by the edge fade.
    engine::Color c = tintColor;
    c.a = alpha;
    for (const auto& sprite : sprites)
        if (engine::SpriteRenderer* s = sprite.get()) s->color = c;
}

}  // namespace game
