#include "menus/parents/NumLockView.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"
#include "platform/ui/listener.h"
#include "platform/ui/pointer.h"

namespace game {
namespace {

engine::Routine afterRealSeconds(double seconds, std::function<void()> step) {
    co_await engine::wait::realSeconds(seconds);
    step();
}

}  // namespace

void NumLockView::SetActions(std::function<void()> pass, std::function<void()> close) {
    onPass = std::move(pass);
    onClose = std::move(close);
}

void NumLockView::StartView() {
    ShowLanguage();
    engine::Ref<NumLockView> self(this);
    if (engine::SceneObject* pass = _Pass.get())
        engine::ui::Listener::get(pass)->onPressEvent.add([self](engine::SceneObject*, bool pressed) {
            if (NumLockView* v = self.get()) v->OnPassPress(pressed);
        });
    if (engine::SceneObject* close = _Close.get())
        engine::ui::Listener::get(close)->onPressEvent.add([self](engine::SceneObject*, bool pressed) {
            if (NumLockView* v = self.get()) v->OnClosePress(pressed);
        });
    if (MgrTool* tool = App::Tool()) tool->DisableCollidersBriefly(&object());
}

void NumLockView::OnPassPress(bool pressed) {
    if (pressed || passed_ || closed_) return;
    // The release counts only over the button where the press began.
    const engine::ui::Touch* touch = engine::ui::current().touch;
    if (!touch || touch->current.get() != touch->pressed.get()) return;
    passed_ = true;
    ClearListeners();
    engine::Ref<NumLockView> self(this);
    startRoutine(afterRealSeconds(0.5, [self] {
        if (NumLockView* v = self.get())
            if (v->onPass) v->onPass();
    }));
    startRoutine(afterRealSeconds(0.6, [self] {
        if (NumLockView* v = self.get()) v->DestroySelf();
    }));
}

void NumLockView::OnClosePress(bool pressed) {
    if (!pressed || passed_ || closed_) return;
    MgrTool* tool = App::Tool();
    if (engine::SceneObject* close = _Close.get(); tool && close) tool->PunchScaleSmall(close, 0, true);
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, true);
    ClearListeners();
    engine::Ref<NumLockView> self(this);
    if (tool)
        tool->DelayCall(
            0.4f,
            [self] {
                if (NumLockView* v = self.get()) v->CloseAndNotify();
            },
            true);
}

void NumLockView::CloseAndNotify() {
    RunClose();
    DestroySelf();
}

void NumLockView::RunClose() {
    if (closed_) return;
    closed_ = true;
    if (onClose) onClose();
}

void NumLockView::ClearListeners() {
    for (const engine::Ref<engine::SceneObject>& button : {_Pass, _Close})
        if (engine::SceneObject* b = button.get())
            if (engine::ui::Listener* l = b->get<engine::ui::Listener>()) l->onPressEvent.clear();
}

void NumLockView::DestroySelf() {
    if (!object().destroyPending()) engine::destroy(&object());
}

}  // namespace game
