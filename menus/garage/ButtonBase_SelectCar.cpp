/*
 * Turns presses and drags on a garage car button into a choice of car. ShowPressed shrinks the
 * button and marks a click as pending in isClickDown; the release or the end of the shrink turns
 * that mark into Select, while a drag or CancelPress drops it. Select moves the highlight, lets
 * ChangeRoomFor deal with the old car and room, then stores the choice and shows the new car
 * through SaveChoice. The buttons share the level manager, whose curButton says which one is
 * current.
 */
#include "menus/garage/ButtonBase_SelectCar.h"

#include <cmath>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/GameData.h"
#include "core/data/MgrData.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/base/log.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "platform/ui/pointer.h"

namespace game {

namespace {

void play(const std::string& clip) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio(clip, 1, 1, false);
}

// Returns null if the parent, the child or its sprite renderer is missing, so callers can pass on
// an unset reference.
engine::SpriteRenderer* spriteOfChild(engine::SceneObject* parent, int index) {
    engine::Transform* child = parent ? parent->transform().child(index) : nullptr;
    return child ? child->object().get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Opacity is 1 between the borders and falls in a straight line outside them, reaching 0 at the
// given distance. With right 5 and distance 2, x 6 gives 0.5.
float EdgeAlpha(float x, float left, float right, float distance) {
    const bool beyond = x < left || x > right;
    if (!beyond) return 1;
    // Avoids a division by zero; such a button vanishes as soon as it crosses a border.
    if (distance <= 0) return 0;
    const float edge = x < left ? left : right;
    return 1 - std::abs(x - edge) / distance;
}

void ButtonBase_SelectCar::declareFields(engine::Fields<ButtonBase_SelectCar>& f) {
    using B = ButtonBase_SelectCar;
    declareBaseFields(f);
    f("isClickDown", &B::isClickDown);
    f("trans_Move", &B::trans_Move);
    f("go_Selected", &B::go_Selected);
    f("go_NotSelected", &B::go_NotSelected);
    f("moveDuration", &B::moveDuration);
    f("lastDragTime", &B::lastDragTime);
    f("lastDragDx", &B::lastDragDx);
    f("leftOrder", &B::leftOrder);
    f("rightOrder", &B::rightOrder);
    f("distance", &B::distance);
    f("sprites", &B::sprites);
    f("tintColor", &B::tintColor);
    f("buttonId", &B::buttonId);
    f("carName", &B::carName);
    f("roomId", &B::roomId);
    f("m_alpha", &B::m_alpha);
    f("pressSound", &B::pressSound);
    f("releaseSound", &B::releaseSound);
    f("iconShadow", &B::iconShadow);
    f("iconFrame", &B::iconFrame);
    f("iconCar", &B::iconCar);
    f("iconCarLocalPos", &B::iconCarLocalPos);
}

// Finds the icons by child order, so reordering the children under trans_Move breaks the lookup:
// child 0 is the shadow, child 2 the frame, and the frame's first child the car.
void ButtonBase_SelectCar::onCreate() {
    engine::SceneObject* move = trans_Move.get();
    iconShadow = spriteOfChild(move, 0);
    iconFrame = spriteOfChild(move, 2);
    if (!iconShadow || !iconFrame)
        engine::log::warning("garage: car button " + object().name() + " lacks an icon under trans_Move");
    engine::Transform* frame = move ? move->transform().child(2) : nullptr;
    engine::Transform* car = frame ? frame->child(0) : nullptr;
    iconCar = car ? car->object().get<engine::SpriteRenderer>() : nullptr;
    // Kept so that SetAsPointerTarget can pass on the car icon's offset.
    iconCarLocalPos = car ? car->localPosition() : engine::Vec3{};
}

bool ButtonBase_SelectCar::IsCurrent() {
    LevelManager_SelectCar* m = LevelManager();
    return m && m->curButton.get() == this;
}

// Refuses presses while m_roomMoveTimer runs, which ChangeRoomFor starts, so a second choice can't
// interrupt a room move.
bool ButtonBase_SelectCar::StateTakesPress() {
    LevelManager_SelectCar* m = LevelManager();
    if (!m || m->m_roomMoveTimer > 0) return false;
    return m->curState == SelectCarState::chooseDriver || m->curState == SelectCarState::chooseCar ||
           m->curState == SelectCarState::changePanel_LeftRight;
}

void ButtonBase_SelectCar::OnPress(bool pressed) {
    if (!StateTakesPress()) return;
    PressStep(pressed, &LevelManager_SelectCar::FlingRooms);
}

// Drags are taken in chooseCar alone, a narrower condition than for presses, and just from the
// touch that pressed this button.
void ButtonBase_SelectCar::OnDrag(engine::Vec2) {
    LevelManager_SelectCar* m = LevelManager();
    if (!m || !m->ifCanDrag || m->curState != SelectCarState::chooseCar) return;
    if (!isPressed || engine::ui::current().touchId != touchId || !enabled()) return;
    engine::SceneObject* selected = go_Selected.get();
    // Drops the pressed look once a drag begins. While the press tween is still running this is
    // left to OnPressTweenDone, which sees dragStarted.
    if ((isClickDown && !pressTween) || (selected && selected->isActiveSelf())) RestoreOnDragStart();
    engine::Vec3 offset;
    if (!DragStep(offset)) return;
    if (engine::SceneObject* strip = m->trans_DragTarget.get()) {
        strip->transform().setPosition(strip->transform().position() + offset);
        // Adds up the signed horizontal travel, so dragging 3 right and 1 back leaves 2.
        m->m_moveLength += offset.x;
    }
}

// The current button gives no press feedback, as choosing it again would change nothing.
void ButtonBase_SelectCar::ShowPressed() {
    LevelManager_SelectCar* m = LevelManager();
    if (!m || m->curState != SelectCarState::chooseCar || IsCurrent()) return;
    play(pressSound);
    isClickDown = true;
    // The button may be gone when the tween ends, so the callback holds a Ref and checks it.
    engine::Ref<ButtonBase_SelectCar> self(this);
    ScaleMove(0.8f).onComplete([self] {
        if (ButtonBase_SelectCar* b = self.get()) b->OnPressTweenDone();
    });
}

// Settles what the shrink left open. A drag restores the button, and a finger already lifted
// selects it now. If the finger is still down nothing happens here, and isClickDown stays set for
// the release.
void ButtonBase_SelectCar::OnPressTweenDone() {
    if (dragStarted)
        RestoreOnDragStart();
    else if (!isPressed)
        SelectOnRelease(false);
}

void ButtonBase_SelectCar::Select(bool withRoomChange) {
    if (engine::SceneObject* on = go_Selected.get()) on->setActive(true);
    ScaleMove(1.2f);
    StartClickGuard();
    LevelManager_SelectCar* m = LevelManager();
    if (!m) return;
    // Read before curButton is overwritten, since both Deselect and ChangeRoomFor need the old
    // button.
    ButtonBase_SelectCar* previous = m->curButton.get();
    if (previous && previous != this) previous->Deselect();
    m->curButton = this;
    // Must come before SaveChoice: it deals with the car still shown in curGoCar, and SaveChoice
    // then asks for the new one through ChangeCar.
    if (withRoomChange) ChangeRoomFor(previous);
    SaveChoice();
    m->RefreshStartButtonAnim();
}

// Completes a pending click. A quick tap can be released before the shrink ends; with
// waitForPressTween set, the call then returns and leaves the selection to OnPressTweenDone, which
// passes false.
void ButtonBase_SelectCar::SelectOnRelease(bool waitForPressTween) {
    if (!isClickDown) return;
    if (waitForPressTween && pressTween) return;
    play(releaseSound);
    // Cleared before selecting, so one press can't select twice.
    isClickDown = false;
    Select(true);
    LevelManager_SelectCar* m = LevelManager();
    if (CarBtnOrientation* pointer = m ? m->m_carBtnOrientation.get() : nullptr) {
        SetAsPointerTarget();
        pointer->HidePointer();
    }
}

// Selects without a preceding press: it needs no isClickDown mark and leaves the pointer alone.
void ButtonBase_SelectCar::SelectCarButton() {
    if (IsCurrent()) return;
    play(releaseSound);
    Select(true);
}

// Selects without sound, tween or room change. With save false the shown car stays too, because
// ChangeCar is reached through SaveChoice.
void ButtonBase_SelectCar::SelectQuietly(bool save) {
    LevelManager_SelectCar* m = LevelManager();
    if (IsCurrent()) {
        // Nothing to select, but clicks are allowed again.
        if (m) m->canClickButton = true;
        return;
    }
    isClickDown = false;
    if (engine::SceneObject* on = go_Selected.get()) on->setActive(true);
    // Set at once to the size that Select reaches with a tween.
    if (engine::SceneObject* move = trans_Move.get()) move->transform().setLocalScale({1.2f, 1.2f, 1});
    StartClickGuard();
    if (!m) return;
    ButtonBase_SelectCar* previous = m->curButton.get();
    if (previous && previous != this) previous->Deselect();
    m->curButton = this;
    if (save) {
        SaveChoice();
        m->RefreshStartButtonAnim();
    }
}

void ButtonBase_SelectCar::ChangeRoomFor(ButtonBase_SelectCar* previous) {
    LevelManager_SelectCar* m = LevelManager();
    if (!m) return;
    // A car without a model keeps the shown car and driver (ChangeCar logs it).
    MgrResource* resources = App::Resource();
    // The garage model's name is the car id plus "choosecar": id "abc" loads "abcchoosecar".
    const bool hasModel =
        resources && resources->Load<engine::TemplateAsset>(carName + "choosecar", ResourceRoot::PrefabRoot);
    if (roomId == m->curRoomIndex) {
        if (!hasModel) return;
        // The driver is detached first, so that it isn't destroyed along with the old car.
        if (engine::SceneObject* driver = m->curGoDriver.get()) driver->transform().setParent(nullptr, true);
        m->m_preGoCar = m->curGoCar.get();
        if (engine::SceneObject* car = m->m_preGoCar.get()) {
            car->setActive(false);
            if (MgrPrefab* prefabs = App::Prefab()) prefabs->DestroyAndUnload(car, 0);
        }
        return;
    }
    if (hasModel) {
        // For another room the old car is just remembered here, not hidden or destroyed as in the
        // same-room case.
        m->m_preGoCar = m->curGoCar.get();
        if (engine::SceneObject* driver = m->curGoDriver.get()) driver->transform().setParent(nullptr, true);
    }
    m->ChangeRoom(roomId, previous, SelectCarState::chooseCar);
    // Started after the room change; StateTakesPress refuses presses while it is above 0.
    m->m_roomMoveTimer = m->m_roomMoveDuration;
}

// Writes the choice to the running data, then to the saved game, and finally has the garage show
// the car. The last two steps happen even if there is no data manager.
void ButtonBase_SelectCar::SaveChoice() {
    if (MgrData* data = App::Data()) {
        data->carName = carName;
        data->roomId = roomId;
        data->buttonId = buttonId;
    }
    GameData::SaveCarButton(buttonId, roomId);
    if (LevelManager_SelectCar* m = LevelManager()) m->ChangeCar(carName);
}

void ButtonBase_SelectCar::SetAsPointerTarget() {
    LevelManager_SelectCar* m = LevelManager();
    CarBtnOrientation* pointer = m ? m->m_carBtnOrientation.get() : nullptr;
    if (!pointer) return;
    pointer->lastBtnTrs = this;
    // Without a car icon the pointer gets a zero offset.
    pointer->SetSprites(iconShadow.get(), iconFrame.get(), iconCar.get(),
                        iconCar ? iconCarLocalPos : engine::Vec3{});
}

void ButtonBase_SelectCar::RestoreOnDragStart() {
    isClickDown = false;
    // The current button keeps its enlarged size during a drag.
    if (!IsCurrent()) ScaleMove(1);
    StartClickGuard();
}

// Called on the old button when another is selected: the highlight goes off and the size returns
// to 1.
void ButtonBase_SelectCar::Deselect() {
    if (engine::SceneObject* on = go_Selected.get()) on->setActive(false);
    StartClickGuard();
    ScaleMove(1, false);
}

void ButtonBase_SelectCar::CancelPress() {
    if (LevelManager_SelectCar* m = LevelManager()) m->m_curPressDownButton = nullptr;
    isPressed = false;
    // With the mark cleared, a press tween that ends later can't select this button.
    isClickDown = false;
    if (IsCurrent()) return;
    SetSelectedLook(false);
    ScaleMove(1);
}

// Fades the button by its x position relative to the two border objects; without both of them the
// sprites keep their colour.
void ButtonBase_SelectCar::UpdateAlpha() {
    engine::SceneObject* left = leftOrder.get();
    engine::SceneObject* right = rightOrder.get();
    if (!left || !right) return;
    // Warns once per button, so repeated updates don't flood the log.
    if (distance <= 0 && !warnedDistance_) {
        warnedDistance_ = true;
        engine::log::warning("garage: car button " + object().name() + " has a distance of 0 or less");
    }
    m_alpha = EdgeAlpha(transform().position().x, left->transform().position().x,
                        right->transform().position().x, distance);
    // The tint supplies red, green and blue; its own alpha is replaced by the computed one.
    engine::Color c = tintColor;
    c.a = m_alpha;
    for (const auto& sprite : sprites)
        if (engine::SpriteRenderer* s = sprite.get()) s->color = c;
}

}  // namespace game
