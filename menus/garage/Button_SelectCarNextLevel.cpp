/*
 * Stands at three quarters of the main camera's view width and turns finger presses into the next
 * garage step. Each finger-down event is cast as a ray into the scene, and hits on this object's
 * colliders are handled one by one. The manager's curState picks the step: chooseDriver opens the
 * rooms, chooseCar starts the game, and other states just cancel the last press.
 */
#include "menus/garage/Button_SelectCarNextLevel.h"

#include <limits>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/QuitApp.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/input/finger_down_detector.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace game {

void Button_SelectCarNextLevel::declareFields(engine::Fields<Button_SelectCarNextLevel>& f) {
    f("levelManager", &Button_SelectCarNextLevel::levelManager);
    f("layerMask", &Button_SelectCarNextLevel::layerMask);
    f("enterCarsSound", &Button_SelectCarNextLevel::enterCarsSound);
    f("startSound", &Button_SelectCarNextLevel::startSound);
}

void Button_SelectCarNextLevel::onCreate() {
    layerMask = engine::Physics::layerMask({"Default"});
    if (engine::Camera* camera = engine::Camera::main()) {
        const float cameraZ = camera->transform().position().z;
        // The edge is measured at depth -cameraZ and the button put 10 beyond the camera; with the
        // camera at z -10 both mean the plane z = 0.
        const engine::Vec3 edge = camera->viewportToWorldPoint({0.75f, 0, -cameraZ});
        const engine::Vec3 p = transform().position();
        transform().setPosition({edge.x, p.y, cameraZ + 10});
    }
    engine::Ref<Button_SelectCarNextLevel> self(this);
    engine::FingerDownDetector::of(object()).event.add([self](const engine::FingerEvent& finger) {
        if (Button_SelectCarNextLevel* b = self.get()) b->OnFingerDown(finger);
    });
}

void Button_SelectCarNextLevel::OnFingerDown(const engine::FingerEvent& finger) {
    // The search is repeated on each press until a manager is found; without one, or without a
    // main camera, the press is dropped.
    if (!levelManager) levelManager = engine::findFirst<LevelManager_SelectCar>(true);
    LevelManager_SelectCar* m = levelManager.get();
    engine::Camera* camera = engine::Camera::main();
    if (!m || !camera) return;
    const std::vector<engine::RayHit3D> hits = engine::Physics::ray3DHits(
        camera->screenPointToRay(finger.position), std::numeric_limits<float>::infinity(), layerMask);
    for (const engine::RayHit3D& hit : hits) {
        if (hit.object != &object() || !m) continue;
        m->CancelLastPress();
        MgrTool* tool = App::Tool();
        MgrAudio* audio = App::Audio();
        QuitApp* quit = m->_quitApp.get();
        // curState is read afresh for each hit, so a second hit of the same press acts on the
        // state the first one left.
        if (m->curState == SelectCarState::chooseDriver) {
            if (tool) tool->PunchScale(&object(), 0, false);
            m->EnterChooseCar();
            if (audio) audio->PlayMultAudio(enterCarsSound, 1, 1, false);
            if (quit) quit->object().setActive(false);
        } else if (m->curState == SelectCarState::chooseCar) {
            // The quit handler is switched off before StartGame and comes back below if the state
            // did not reach changeLevel.
            if (quit) quit->object().setActive(false);
            if (tool) tool->PunchScale(&object(), 0, false);
            m->StartGame();
            // A refused load changes nothing: the input stays on and the handler comes back.
            if (m->curState != SelectCarState::changeLevel) {
                if (quit) quit->object().setActive(true);
                continue;
            }
            // The input block and the start sound wait until the load is accepted, so a refused
            // start leaves the player free to tap again.
            if (tool) tool->BlockUiInput(0.5f);
            if (audio) audio->PlayMultAudio(startSound, 1, 1, false);
        }
    }
}

}  // namespace game
