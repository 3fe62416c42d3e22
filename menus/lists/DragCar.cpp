/*
 * Handles the pointer on one car of the strip. A press stores the screen points of the strip and
 * of Cars, each drag adds its delta to those stored points and moves the objects to match, and a
 * release asks DragCars to spring back. A press therefore has to come before a drag. The static
 * IsPress is shared with DragCars and blocks further drags and taps once a car is chosen.
 */
#include "menus/lists/DragCar.h"

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "menus/lists/DragCars.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/scene/transform.h"
#include "platform/ui/listener.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void DragCar::declareFields(engine::Fields<DragCar>& f) {
    f("Cars", &DragCar::Cars);
    f("Collider", &DragCar::Collider);
    f("engineSounds", &DragCar::engineSounds);
    f("tapBounce", &DragCar::tapBounce);
    f("carsFollowDrag", &DragCar::carsFollowDrag);
}

void DragCar::onStart() {
    IsPress = false;
    // The strip is taken to be the root of this car's hierarchy; with no DragCars on it, OnDrag
    // does nothing.
    engine::SceneObject& root = transform().root().object();
    strip = &root;
    stripInstance = root.get<DragCars>();
    stripTween = root.get<engine::PositionTween>();
    carScreenPoints.assign(Cars.size(), {});
    ListenToTapArea();
    if (engineSounds.empty()) App::LogWarning("DragCar '" + object().name() + "': no engine sounds");
}

void DragCar::ListenToTapArea() {
    engine::SceneObject* tap = Collider.get();
    // Events on the car itself already arrive through the onPress, onDrag and onClick overrides;
    // listening to the same object too would handle them twice.
    if (!tap || tap == &object()) return;
    engine::ui::Listener* listener = engine::ui::Listener::get(tap);
    engine::Ref<DragCar> self(this);
    listener->onPressEvent.add([self](engine::SceneObject*, bool pressed) {
        if (self) self->OnPress(pressed);
    });
    listener->onDragEvent.add([self](engine::SceneObject*, engine::Vec2 delta) {
        if (self) self->OnDrag(delta);
    });
    listener->onClickEvent.add([self](engine::SceneObject*) {
        if (self) self->OnClick();
    });
}

void DragCar::SnapshotCarPositions() {
    carScreenPoints.resize(Cars.size());
    for (size_t i = 0; i < Cars.size(); ++i)
        if (engine::SceneObject* car = Cars[i].get())
            carScreenPoints[i] = DragCars::ScreenPointOf(car->transform().position());
}

void DragCar::OnPress(bool pressed) {
    DragCars* cars = stripInstance.get();
    // Ends the strip's automatic slide, which would otherwise go on moving the root each frame
    // against the finger.
    if (cars) cars->isMove = false;
    engine::SceneObject* root = strip.get();
    if (pressed) {
        if (root) stripScreenPoint = DragCars::ScreenPointOf(root->transform().position());
        SnapshotCarPositions();
        return;
    }
    if (cars) cars->SpringBack();
}

void DragCar::OnDrag(engine::Vec2 delta) {
    DragCars* cars = stripInstance.get();
    engine::SceneObject* root = strip.get();
    if (IsPress || !cars || !root) return;
    // The stored point keeps the full drag even when the strip is held at a limit below, so the
    // finger must come back by the overshoot before the strip leaves the edge.
    stripScreenPoint.x += delta.x;
    engine::Transform& t = root->transform();
    t.setPosition(DragCars::WorldPointOf(stripScreenPoint));
    const engine::Vec3 p = t.position();
    // _Left is the upper limit of x and _Right the lower: with 3 and -18, x 5 is put back to 3 and
    // x -20 to -18.
    if (p.x >= cars->_Left || p.x <= cars->_Right) {
        carsFollowDrag = false;
        // At a limit the cars are not pushed; their points are read afresh instead of being
        // shifted by the delta.
        SnapshotCarPositions();
        t.setPosition({p.x >= cars->_Left ? cars->_Left : cars->_Right, p.y, 0});
        return;
    }
    carsFollowDrag = true;
    DragCars::MoveCars(Cars, carScreenPoints, delta.x);
}

void DragCar::OnClick() {
    if (IsPress) return;
    if (engine::ScaleTween* bounce = tapBounce.get()) {
        bounce->direction = 1;
        bounce->resetToBeginning();
        bounce->playForward();
    }
    // The result is not used: the bounce and the engine sound play for a refused tap too.
    ConfirmChoice();
    race::PlayRandomMultAudio(engineSounds);
}

bool DragCar::ConfirmChoice() {
    MgrLevel* level = App::Level();
    // The load comes first because the steps after it depend on its being accepted: they switch
    // off the tap area, block the strip through IsPress and store this object's name as the chosen
    // id.
    if (!level ||
        !level->LoadScene("selectscene", 0.8f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true))
        return false;
    if (engine::SceneObject* tap = Collider.get()) tap->setActive(false);
    IsPress = true;
    if (MgrData* data = App::Data()) data->currentCarId = object().name();
    return true;
}

}  // namespace game
