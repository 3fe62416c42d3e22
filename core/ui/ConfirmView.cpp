/*
 * Freezes the game while the dialog is open and lets it end by a button or at once. Both buttons
 * go through BeginClose, which gives feedback and runs Cancel or Confirm after a short delay,
 * while CloseNow skips both. BeginClose and CloseNow share isClosing, so whichever comes first
 * wins.
 */
#include "core/ui/ConfirmView.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"

namespace game {

void ConfirmView::StartView() {
    ViewBase::StartView();
    // The time scale belongs to the whole game, not to this view, so Cancel, Confirm and CloseNow
    // each set it back to 1 before the dialog is destroyed.
    engine::Time::setTimeScale(0);
    engine::Ref<ConfirmView> self(this);
    // Added after the opener's unmute handlers, which stay.
    if (engine::SceneObject* b = closeButton.get())
        engine::ui::Listener::get(b)->onClickEvent.add([self](engine::SceneObject*) {
            if (ConfirmView* v = self.get()) v->OnCloseClick();
        });
    if (engine::SceneObject* b = trueButton.get())
        engine::ui::Listener::get(b)->onClickEvent.add([self](engine::SceneObject*) {
            if (ConfirmView* v = self.get()) v->OnTrueClick();
        });
    if (MgrTool* tool = App::Tool()) tool->DisableCollidersBriefly(&object());
}

void ConfirmView::OnCloseClick() { BeginClose(closeButton.get(), &ConfirmView::Cancel); }
void ConfirmView::OnTrueClick() { BeginClose(trueButton.get(), &ConfirmView::Confirm); }

void ConfirmView::BeginClose(engine::SceneObject* button, void (ConfirmView::*then)()) {
    if (isClosing) return;
    isClosing = true;
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    MgrTool* tool = App::Tool();
    if (tool && button) tool->PunchScaleSmall(button, 0, true);
    engine::Ref<ConfirmView> self(this);
    // The delay has to run in real time: at time scale 0 a scaled one would never elapse. The
    // member pointer says which ending runs, provided the dialog still exists by then.
    if (tool)
        tool->DelayCall(
            0.4f,
            [self, then] {
                if (ConfirmView* v = self.get()) (v->*then)();
            },
            true);
    // Safe inside the click being dispatched: handlers not yet called are skipped.
    for (const engine::Ref<engine::SceneObject>& b : {closeButton, trueButton})
        if (engine::SceneObject* o = b.get())
            if (engine::ui::Listener* l = o->get<engine::ui::Listener>()) l->onClickEvent.clear();
}

void ConfirmView::Cancel() {
    engine::Time::setTimeScale(1);
    DestroySelf();
}

void ConfirmView::Confirm() {
    engine::Time::setTimeScale(1);
    // An action given by SetConfirm replaces the scene load altogether; _BackLevelName and
    // loadMode are then not used.
    if (onConfirm) {
        onConfirm();
    } else if (MgrLevel* level = App::Level()) {
        level->LoadScene(_BackLevelName, 0, loadMode, 0, true, true);
    }
    DestroySelf();
}

void ConfirmView::CloseNow() {
    // Once a button has started the close, its delayed call finishes the job and this does
    // nothing.
    if (isClosing) return;
    isClosing = true;
    engine::Time::setTimeScale(1);
    DestroySelf();
}

void ConfirmView::SetConfirm(const std::string& backLevelName, SceneLoadMode mode,
                             std::function<void()> action) {
    // All three values are replaced together. An empty action brings back the scene load on
    // confirm.
    _BackLevelName = backLevelName;
    loadMode = mode;
    onConfirm = std::move(action);
}

void ConfirmView::DestroySelf() {
    // The confirm action may already have destroyed this dialog, so a second destroy is avoided.
    if (!object().destroyPending()) engine::destroy(&object());
}

}  // namespace game
