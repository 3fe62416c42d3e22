// The rooms of the garage controller: slides, cross-fade, backdrops and the model swaps.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/Car_SelectCar.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/garage/Panel_SelectCar.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/data/numbers.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

namespace {

// Distance in x between two neighbouring rooms. SlideToRoom places the incoming room this far to
// one side, and BlendRooms divides by it to turn a position into a fade factor, so both must use
// the same value.
constexpr float kRoomSpacing = 34.98f;
constexpr const char* kOverlapLine = "换房间没结束就开始了下一次";

// Hides the object at once, then passes it to the prefab manager. The ref is not cleared, so the
// same object may come back here; the destroyPending check makes that second call do nothing.
void hideAndDestroy(engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* o = ref.get();
    if (!o || o->destroyPending()) return;
    o->setActive(false);
    if (MgrPrefab* prefabs = App::Prefab()) prefabs->DestroyAndUnload(o, 0);
}

}  // namespace

void LevelManager_SelectCar::LoadBackdrops(int room) {
    if (room < 0 || room >= roomCount()) return;
    if (Panel_SelectCar* panel = _panels[static_cast<size_t>(room)].get()) panel->LoadBackdrops();
}

// Picks the side the new room enters from, then lets SlideToRoom do the move. With a previous
// button, the side comes from button positions or the drag's sign; without one, it comes from the
// room indices.
void LevelManager_SelectCar::ChangeRoom(int32_t room, ButtonBase_SelectCar* previousButton,
                                        SelectCarState endState) {
    bool fromLeft = false;
    ButtonBase_SelectCar* current = curButton.get();
    if (previousButton) {
        // Button positions decide while the previous button is still visible or no drag length is
        // recorded. Otherwise the sign of m_moveLength does, positive meaning from the left.
        if (previousButton->m_alpha > 0.05f || m_moveLength == 0)
            fromLeft =
                current && previousButton->transform().position().x > current->transform().position().x;
        else
            fromLeft = m_moveLength > 0;
    } else {
        // A higher index enters from the right and a lower one from the left, except for long
        // jumps, which wrap round. From 2 to 3 gives right and 3 to 2 left, but 1 to 7 gives left
        // and 5 to 1 gives right.
        const int c = curRoomIndex;
        if (room >= c)
            fromLeft = room >= 6 && c <= 3;
        else
            fromLeft = !(room <= 2 && c > 4);
    }
    SlideToRoom(room, fromLeft, endState);
}

void LevelManager_SelectCar::SlideToRoom(int32_t room, bool fromLeft, SelectCarState endState) {
    // A request for the current room or an index out of range ends here, and endState is not
    // applied.
    if (room < 0 || room >= roomCount() || room == curRoomIndex) return;
    if (roomSlideTween) {
        engine::log::error(kOverlapLine);
        hideAndDestroy(m_preGoCar);
        // The running slide ends first, so that its completion cannot hide the new room.
        roomSlideTween.kill(true);
    }
    Panel_SelectCar* target = _panels[static_cast<size_t>(room)].get();
    if (target && target->BackdropsEmpty()) target->LoadBackdrops();
    SetState(SelectCarState::changePanel_LeftRight);
    // The indices change only after a running slide has been completed, because OnRoomSlideDone
    // reads fromRoom and toRoom and must still see the old pair.
    const int p = curRoomIndex;
    fromRoom = p;
    toRoom = room;
    curRoomIndex = room;
    curGoCar = target ? target->curCar.get() : nullptr;
    engine::SceneObject* from = _rooms[static_cast<size_t>(p)].get();
    engine::SceneObject* to = _rooms[static_cast<size_t>(room)].get();
    engine::SceneObject* carrier = m_transRoomsParent.get();
    if (!from || !to || !carrier) {
        engine::log::error("garage: a room or the room carrier is missing");
        // No tween will start, so no completion can leave the sliding state; it is left here
        // instead.
        SetState(endState);
        return;
    }
    const engine::Vec3 at = from->transform().position();
    to->transform().setPosition(at + engine::Vec3{fromLeft ? -kRoomSpacing : kRoomSpacing, 0, 0});
    to->setActive(true);
    // The carrier must stand on the new room before either room is attached. With the old room at
    // x 0 and the new one at 34.98, the carrier starts at 34.98; as it moves to 0 it brings the
    // new room to 0 and pushes the old one to -34.98.
    carrier->transform().setPosition(to->transform().position());
    from->transform().setParent(&carrier->transform(), true);
    to->transform().setParent(&carrier->transform(), true);
    engine::Ref<LevelManager_SelectCar> self(this);
    roomSlideTween =
        engine::Tween::localPositionX(carrier, 0, m_roomMoveDuration).onComplete([self, p, endState] {
            if (LevelManager_SelectCar* m = self.get()) m->OnRoomSlideDone(p, endState);
        });
    OrderSlidingRooms();
}

// Sorts the two rooms by x at the slide's start and draws the left one on top. The right one stays
// fully opaque beneath, so fading the left room alone gives the cross-fade.
void LevelManager_SelectCar::OrderSlidingRooms() {
    engine::SceneObject* to = _rooms[static_cast<size_t>(toRoom)].get();
    engine::SceneObject* from = _rooms[static_cast<size_t>(fromRoom)].get();
    if (!to || !from) return;
    if (to->transform().position().x > from->transform().position().x) {
        rightRoom = toRoom;
        leftRoom = fromRoom;
    } else {
        rightRoom = fromRoom;
        leftRoom = toRoom;
    }
    Panel_SelectCar* left = _panels[static_cast<size_t>(leftRoom)].get();
    Panel_SelectCar* right = _panels[static_cast<size_t>(rightRoom)].get();
    if (left)
        if (engine::SortingGroup* group = left->sortingGroup.get()) {
            group->setEnabled(true);
            group->sortingOrder = 100;
        }
    if (right) {
        if (engine::SortingGroup* group = right->sortingGroup.get()) {
            group->setEnabled(true);
            group->sortingOrder = 0;
        }
        right->SetBlend(1);
    }
}

void LevelManager_SelectCar::BlendRooms() {
    // Both indices are -1 between slides, which makes this return without touching a panel.
    if (leftRoom < 0 || leftRoom >= roomCount() || rightRoom < 0 || rightRoom >= roomCount()) return;
    engine::SceneObject* room = _rooms[static_cast<size_t>(leftRoom)].get();
    Panel_SelectCar* left = _panels[static_cast<size_t>(leftRoom)].get();
    Panel_SelectCar* right = _panels[static_cast<size_t>(rightRoom)].get();
    if (!room || !left) return;
    const float x = room->transform().position().x;
    if (x < -kRoomSpacing) {
        left->SetBlend(0);
        return;
    }
    // Opacity of the left room: 1 at x 0, 0 at one full spacing away. At x -17.49, k is 0.5 and
    // the arrows get an equal mix of both rooms' reference colours.
    const float k = std::clamp(1 - std::abs(x / kRoomSpacing), 0.f, 1.f);
    left->SetBlend(k);
    const engine::Color a = left->ReferenceColor();
    const engine::Color b = right ? right->ReferenceColor() : a;
    animColor = engine::Color{k * a.r + (1 - k) * b.r, k * a.g + (1 - k) * b.g, k * a.b + (1 - k) * b.b, 1};
    SetArrowColor(animColor);
}

void LevelManager_SelectCar::OnRoomSlideDone(int previous, SelectCarState endState) {
    if (previous >= 0 && previous < roomCount())
        if (Panel_SelectCar* left = _panels[static_cast<size_t>(previous)].get()) left->EmptyBackdrops();
    // A state that has already become chooseCar is kept rather than overwritten by endState.
    if (curState != SelectCarState::chooseCar) SetState(endState);
    if (engine::SceneObject* from = _rooms[static_cast<size_t>(fromRoom)].get()) {
        // Both rooms leave the carrier with their world positions kept, so placing it for the next
        // slide does not drag them along.
        from->transform().setParent(nullptr, true);
        from->setActive(false);
    }
    if (engine::SceneObject* to = _rooms[static_cast<size_t>(toRoom)].get())
        to->transform().setParent(nullptr, true);
    // Of the two sides, the one that is not the destination is faded out; the destination keeps
    // its blend.
    if (toRoom != leftRoom && leftRoom >= 0)
        if (Panel_SelectCar* left = _panels[static_cast<size_t>(leftRoom)].get()) left->SetBlend(0);
    if (toRoom != rightRoom && rightRoom >= 0)
        if (Panel_SelectCar* right = _panels[static_cast<size_t>(rightRoom)].get()) right->SetBlend(0);
    leftRoom = rightRoom = -1;
    m_moveLength = 0;
    hideAndDestroy(m_preGoCar);
}

// --- models ---------------------------------------------------------------------------------------------

void LevelManager_SelectCar::PlaceCarModel(engine::SceneObject* model) {
    // Particles simulated in local space follow the car while its room slides.
    for (engine::ParticleSystem* ps : model->getAllInChildren<engine::ParticleSystem>(true))
        ps->simulationSpace = engine::SimulationSpace::Local;
    for (engine::TrailRenderer* trail : model->getAllInChildren<engine::TrailRenderer>(true))
        trail->setEnabled(false);
    Panel_SelectCar* panel = currentPanel();
    engine::SceneObject* parent = panel ? panel->carParent.get() : nullptr;
    model->transform().setParent(parent ? &parent->transform() : nullptr, true);
    model->transform().setLocalPosition({0, 0, 0});
    // SeatDriver finds the seat through curSelectCar, so a car has to be placed before a driver is
    // seated in it.
    curSelectCar = model->get<Car_SelectCar>();
    if (Car_SelectCar* car = curSelectCar.get())
        if (engine::FixedJoint* joint = car->fixedJoint.get()) joint->setEnabled(false);
    carLoaded = true;
}

void LevelManager_SelectCar::SeatDriver(engine::SceneObject* driver) {
    Car_SelectCar* car = curSelectCar.get();
    engine::SceneObject* seat = car ? car->driverPos.get() : nullptr;
    if (!seat) {
        // No car to sit in yet: the driver waits, hidden.
        driver->transform().setParent(nullptr, true);
        driver->setActive(false);
        return;
    }
    driver->transform().setParent(&seat->transform(), true);
    driver->transform().setLocalPosition({0, 0, 0});
    driver->transform().setLocalRotation(engine::Quat::identity());
    driver->setActive(true);
}

void LevelManager_SelectCar::OnStartCarLoaded(engine::SceneObject* model) {
    curGoCar = model;
    // Also recorded as the previous car, which is what OnRoomSlideDone hands to hideAndDestroy.
    m_preGoCar = model;
    PlaceCarModel(model);
}

void LevelManager_SelectCar::OnStartDriverLoaded(engine::SceneObject* model) {
    curGoDriver = model;
    m_preGoDriver = model;
    model->transform().setLocalScale({0.8f, 0.8f, 1});
    SeatDriver(model);
    driverLoaded = true;
}

// The argument is ignored: the model name is built from curButton, which must be set beforehand. A
// carName of "bus" asks for "buschoosecar".
void LevelManager_SelectCar::ChangeCar(const std::string&) {
    ButtonBase_SelectCar* button = curButton.get();
    if (!button) return;
    const std::string model = button->carName + "choosecar";
    if (!HasModel(model)) return;
    // The driver is a child of the car's seat, so it is detached first; otherwise it would be
    // hidden and destroyed with the old car.
    if (engine::SceneObject* driver = curGoDriver.get()) driver->transform().setParent(nullptr, true);
    if (curGoCar) {
        m_preGoCar = curGoCar.get();
        hideAndDestroy(m_preGoCar);
    }
    // Stops a fade still running from an earlier change, so two tweens do not drive the same
    // volume. The sound then restarts from 0 and rises to full in half a second.
    engine::Tween::killById("Audio_Car");
    if (engine::AudioSource* engineSound = audio_Car.get()) {
        engineSound->setVolume(0);
        engineSound->setTime(0);
        engine::Tween::volume(engineSound, 1, 0.5f).id("Audio_Car");
    }
    // Cleared before Create, so that a callback running immediately still leaves the flag true.
    carLoaded = false;
    engine::Ref<LevelManager_SelectCar> self(this);
    if (MgrPrefab* prefabs = App::Prefab())
        prefabs->Create(
            nullptr, model,
            [self](engine::SceneObject* created) {
                if (LevelManager_SelectCar* m = self.get()) m->OnCarReplaced(created);
            },
            LoadSource::Resources);
    startRoutine(WaitForCar());
}

void LevelManager_SelectCar::OnCarReplaced(engine::SceneObject* model) {
    // Stored in the panel because SlideToRoom takes curGoCar from there when this room is entered
    // again.
    if (Panel_SelectCar* panel = currentPanel()) panel->curCar = model;
    PlaceCarModel(model);
    curGoCar = model;
    if (engine::SceneObject* driver = curGoDriver.get()) SeatDriver(driver);
}

// Works like ChangeCar, with the name taken from _curButton. The template is checked before the
// old driver is removed, so a missing one leaves that driver seated.
void LevelManager_SelectCar::ChangeDriver(const std::string&) {
    Button_SelectDriver* button = _curButton.get();
    if (!button) return;
    const std::string model = button->driverName + "choosecar";
    if (!HasModel(model)) return;
    if (engine::SceneObject* driver = curGoDriver.get()) {
        m_preGoDriver = driver;
        driver->setActive(false);
        driver->transform().setParent(nullptr, true);
        if (MgrPrefab* prefabs = App::Prefab()) prefabs->DestroyAndUnload(driver, 0);
    }
    driverLoaded = false;
    engine::Ref<LevelManager_SelectCar> self(this);
    if (MgrPrefab* prefabs = App::Prefab())
        prefabs->Create(
            nullptr, model,
            [self](engine::SceneObject* created) {
                if (LevelManager_SelectCar* m = self.get()) m->OnDriverReplaced(created);
            },
            LoadSource::Resources);
    // The lambda takes the ref as a parameter rather than a capture: parameters are copied into
    // the coroutine frame, while captures would die with the temporary lambda. The wait also ends
    // when the owner is gone.
    startRoutine([](engine::Ref<LevelManager_SelectCar> owner) -> engine::Routine {
        while (owner && !owner->driverLoaded) co_await engine::wait::nextFrame();
        engine::log::info("End Create Driver" + engine::formatDouble(engine::Time::now()));
    }(self));
}

void LevelManager_SelectCar::OnDriverReplaced(engine::SceneObject* model) {
    curGoDriver = model;
    // SlideToRoom changes curGoCar but not curSelectCar, so the latter is refreshed here before
    // SeatDriver looks up the seat.
    if (engine::SceneObject* car = curGoCar.get()) curSelectCar = car->get<Car_SelectCar>();
    model->transform().setLocalScale({0.8f, 0.8f, 1});
    SeatDriver(model);
    // Ends the waiting loop started in ChangeDriver.
    driverLoaded = true;
}

}  // namespace game
