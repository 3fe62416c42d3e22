/*
 * Answers the back key with the newest registered pop-up or, when none is left, with the choice in
 * _BackType. AddQuitEvent builds a stack of pop-ups and each key press handles one of them. OnBack
 * first drops entries whose object is gone, so a pop-up closed in another way needs no
 * unregistering. OpenConfirm puts its dialog on the same stack, which lets the next back press
 * close it.
 */
#include "core/ui/QuitApp.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrResource.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/ConfirmView.h"
#include "core/ui/SceneUiRoots.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input_query.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "platform/ui/root.h"

namespace game {
namespace {

void unmute() {
    if (MgrAudio* audio = App::Audio()) audio->MuteAllAudio(false, false, false);
}

}  // namespace

void QuitApp::AddQuitEvent(engine::SceneObject* go, std::function<void()> action) {
    // The serial is raised before use, so it starts at 1 and tells apart two entries for the same
    // object. An entry with a null go is dropped at the next back press without running its
    // action.
    _QuitEventLists.push_back(
        QuitEvent{engine::Ref<engine::SceneObject>(go), std::move(action), ++nextSerial_});
}

void QuitApp::RemoveDeadQuitEvents() {
    std::erase_if(_QuitEventLists, [](const QuitEvent& e) { return !e.go; });
}

void QuitApp::onFrame() {
    if (engine::input::keyDown(engine::Key::Escape)) OnBack();
}

void QuitApp::OnBack() {
    engine::log::info("back");
    RemoveDeadQuitEvents();
    if (!_QuitEventLists.empty()) {
        // The action may add or remove entries: take a copy and remove this one by identity.
        QuitEvent newest = _QuitEventLists.back();
        // With an action set, closing the pop-up is the action's task; go is destroyed here only
        // when there is none.
        if (newest.action)
            newest.action();
        else if (engine::SceneObject* go = newest.go.get())
            engine::destroy(go);
        // If the action of entry 2 registers entry 3, the last element is now 3; matching the
        // serial still removes 2.
        std::erase_if(_QuitEventLists, [&](const QuitEvent& e) { return e.serial == newest.serial; });
        return;
    }
    switch (_BackType) {
        case BackType::Quit:
            engine::requestQuit();
            return;
        case BackType::EXP:
            OpenConfirm();
            return;
        // Defult and Title both end here.
        default:
            if (_Event) {
                _Event();
            } else if (MgrLevel* level = App::Level()) {
                level->LoadScene(LevelName, 0, _LoadType, 0, true, true);
            }
            return;
    }
}

void QuitApp::OpenConfirm() {
    // One dialog at a time, whoever opened it.
    if (engine::findFirst<ConfirmView>()) return;
    MgrResource* resources = App::Resource();
    engine::AssetRef<engine::TemplateAsset> asset =
        resources ? resources->Load<engine::TemplateAsset>(kConfirmTemplate, ResourceRoot::Root)
                  : engine::AssetRef<engine::TemplateAsset>();
    engine::SceneObject* prototype = asset ? asset->root() : nullptr;
    std::vector<engine::ui::Root*> roots = SceneUiRoots();
    // Tested before anything is created, so this exit leaves nothing to undo.
    if (!prototype || roots.empty()) return;
    engine::SceneObject& root = roots.front()->object();
    engine::SceneObject* dialog = engine::instantiate(prototype);
    dialog->transform().setParent(&root.transform(), false);
    // Set after parenting, so the dialog sits at the root's origin whatever pose its template has.
    dialog->transform().setLocalPose(engine::Vec3::zero(), engine::Quat::identity(), engine::Vec3::one());
    dialog->setLayer(root.layer());
    ConfirmView* view = dialog->get<ConfirmView>();
    if (!view) {
        engine::log::error(std::string("QuitApp: the template \"") + kConfirmTemplate +
                           "\" has no ConfirmView");
        engine::destroy(dialog);
        return;
    }
    view->_BackLevelName = LevelName;
    // Sound stays muted while the dialog is open, so each way out has to unmute: the two buttons
    // through the listeners below, the back key through the registered action.
    if (MgrAudio* audio = App::Audio()) audio->MuteAllAudio(true, false, false);
    // Before the dialog's own handlers (added on its first frame): a click unmutes first.
    for (const engine::Ref<engine::SceneObject>& button : {view->closeButton, view->trueButton})
        if (engine::SceneObject* b = button.get())
            engine::ui::Listener::get(b)->onClickEvent.add([](auto*) { unmute(); });
    engine::Ref<ConfirmView> ref(view);
    AddQuitEvent(dialog, [ref] {
        // The back key bypasses the buttons' handlers, so time and sound are restored here, even
        // if the view is already gone. The time scale becomes 1, not its earlier value.
        engine::Time::setTimeScale(1);
        unmute();
        if (ConfirmView* v = ref.get()) v->CloseNow();
    });
}

}  // namespace game
