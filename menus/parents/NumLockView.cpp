/*
 * Draws an addition question, hooks press listeners to the answers and the close button, and turns
 * the outcome into a callback. StartView makes the question first and then adds the listeners. A
 * right release leads through Pass to DestroySelf, a close press through CloseAndNotify to
 * RunClose and DestroySelf. answerIndex ties the numbers shown to the button that counts. Delayed
 * steps hold an engine::Ref to the view and look it up again when they run, because the view may
 * be destroyed while they wait.
 */
#include "menus/parents/NumLockView.h"

#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"
#include "platform/ui/listener.h"
#include "platform/ui/pointer.h"

namespace game {
namespace {

// step is taken by value so that it lives in the coroutine until the wait is over; a reference
// could dangle once the caller has returned.
engine::Routine afterRealSeconds(double seconds, std::function<void()> step) {
    co_await engine::wait::realSeconds(seconds);
    if (step) step();
}

}  // namespace

// Either action may be empty: Pass and RunClose test theirs before calling it.
void NumLockView::SetActions(std::function<void()> pass, std::function<void()> close) {
    onPass = std::move(pass);
    onClose = std::move(close);
}

void NumLockView::StartView() {
    // MakeQuestion and OnAnswerPress index both lists with 0..2, so shorter lists must stop here.
    // Going through CloseAndNotify means the opener still gets its onClose.
    if (_Anses.size() < 3 || _AnsNums.size() < 3) {
        engine::log::error("NumLockView: needs 3 answers and 3 labels");
        CloseAndNotify();
        return;
    }
    MakeQuestion();
    ShowLanguage();
    animator = engine::Ref<engine::Animator>(object().get<engine::Animator>());
    engine::Ref<NumLockView> self(this);
    if (engine::SceneObject* close = _Close.get())
        engine::ui::Listener::get(close)->onPressEvent.add([self](engine::SceneObject* b, bool pressed) {
            if (NumLockView* v = self.get()) v->OnClosePress(b, pressed);
        });
    // The answers share one handler. It compares the button with _Anses[answerIndex] at the time
    // of the press, so a new MakeQuestion needs no new listeners.
    for (const engine::Ref<engine::SceneObject>& answer : _Anses)
        if (engine::SceneObject* a = answer.get())
            engine::ui::Listener::get(a)->onPressEvent.add([self](engine::SceneObject* b, bool pressed) {
                if (NumLockView* v = self.get()) v->OnAnswerPress(b, pressed);
            });
    if (MgrTool* tool = App::Tool()) tool->DisableCollidersBriefly(&object());
}

void NumLockView::MakeQuestion() {
    // The upper bounds are exclusive: the sum lies in 2..9, inside the 1..9 from which the wrong
    // answers are drawn, so it does not stand out by size.
    a_ = engine::Random::range(1, 6);
    b_ = engine::Random::range(1, 5);
    const int sum = a_ + b_;
    // Drawing repeats until the numbers differ. With 3 + 4 the sum is 7, so a w1 of 7 is drawn
    // again; at most two of nine values are barred, so a free one remains.
    int w1 = engine::Random::range(1, 10);
    while (w1 == sum) w1 = engine::Random::range(1, 10);
    int w2 = engine::Random::range(1, 10);
    while (w2 == sum || w2 == w1) w2 = engine::Random::range(1, 10);
    answerIndex = engine::Random::range(0, 3);
    int s2 = engine::Random::range(0, 3);
    while (s2 == answerIndex) s2 = engine::Random::range(0, 3);
    // The slots 0, 1 and 2 add up to 3, so the free one is 3 minus the two taken: answerIndex 2
    // and s2 0 leave slot 1.
    const int s3 = 3 - answerIndex - s2;
    answers_[answerIndex] = sum;
    answers_[s2] = w1;
    answers_[s3] = w2;
    if (engine::ui::Label* l = _AddNum1.get()) l->text = std::to_string(a_);
    if (engine::ui::Label* l = _AddNum2.get()) l->text = std::to_string(b_);
    for (int i = 0; i < 3; ++i)
        if (engine::ui::Label* l = _AnsNums[size_t(i)].get()) l->text = std::to_string(answers_[i]);
}

void NumLockView::OnAnswerPress(engine::SceneObject* button, bool pressed) {
    if (passed_ || closed_ || !button) return;
    engine::SceneObject* right = _Anses[size_t(answerIndex)].get();
    if (pressed) {
        PressScale(button, true, 0.2f, 1.2f);
        if (button != right)
            if (engine::Animator* a = animator.get()) {
                // Unscaled time keeps the shake moving while the game's time scale is 0.
                a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
                a->play("Shake");
            }
        return;
    }
    // Letting go of a wrong answer changes no state, so the player can try again.
    if (button != right) return;
    // The release counts only over the button where the press began.
    const engine::ui::Touch* touch = engine::ui::current().touch;
    if (!touch || touch->pressed.get() != button || touch->current.get() != button) return;
    // Set before the delayed steps are queued, so a further press in the next 0.6 s cannot start a
    // second pass or a close.
    passed_ = true;
    ClearListeners();
    // The tween takes the local position of _QuePos, which marks the same spot for the button only
    // when both have the same parent.
    if (engine::SceneObject* place = _QuePos.get())
        if (engine::PositionTween* t =
                engine::PositionTween::begin(button, 0.3f, place->transform().localPosition()))
            t->ignoreTimeScale = true;
    engine::Ref<NumLockView> self(this);
    InvokeAfter(
        [self] {
            if (NumLockView* v = self.get()) v->Pass();
        },
        0.5);
    // Destruction is due 0.1 s after Pass, since the view must still exist for onPass to run.
    InvokeAfter(
        [self] {
            if (NumLockView* v = self.get()) v->DestroySelf();
        },
        0.6);
}

void NumLockView::PressScale(engine::SceneObject* target, bool ignoreTimeScale, float duration,
                             float factor) {
    if (!target) return;
    // A zero baseScale means not measured yet. It is taken once and then shared by later targets,
    // so a press in mid-bounce does not take the enlarged size for the resting one. A scale of 1
    // with factor 1.2 grows towards 1.2 and returns to 1.
    if (baseScale == engine::Vec3{0, 0, 0}) baseScale = target->transform().localScale();
    if (engine::ScaleTween* t = engine::ScaleTween::begin(target, duration, baseScale * factor))
        t->ignoreTimeScale = ignoreTimeScale;
    engine::Ref<NumLockView> self(this);
    engine::Ref<engine::SceneObject> ref(target);
    InvokeAfter(
        [self, ref, duration, ignoreTimeScale] {
            NumLockView* v = self.get();
            engine::SceneObject* o = ref.get();
            if (!v || !o) return;
            if (engine::ScaleTween* t = engine::ScaleTween::begin(o, duration, v->baseScale))
                t->ignoreTimeScale = ignoreTimeScale;
        },
        0.1);
}

void NumLockView::InvokeAfter(std::function<void()> action, double seconds) {
    startRoutine(afterRealSeconds(seconds, std::move(action)));
}

void NumLockView::Pass() {
    if (onPass) onPass();
}

void NumLockView::OnClosePress(engine::SceneObject*, bool pressed) {
    if (!pressed || passed_ || closed_) return;
    MgrTool* tool = App::Tool();
    if (engine::SceneObject* close = _Close.get(); tool && close) tool->PunchScaleSmall(close, 0, true);
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, true);
    // The listeners go before the 0.4 s wait, so neither a second close press nor an answer can
    // come in between.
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
    // Set before the callback, so an onClose that calls CloseAndNotify again does not run itself
    // twice.
    closed_ = true;
    if (onClose) onClose();
}

void NumLockView::ClearListeners() {
    auto clear = [](engine::SceneObject* b) {
        if (b)
            if (engine::ui::Listener* l = b->get<engine::ui::Listener>()) l->onPressEvent.clear();
    };
    clear(_Close.get());
    for (const engine::Ref<engine::SceneObject>& answer : _Anses) clear(answer.get());
}

void NumLockView::DestroySelf() {
    // The pass timer and CloseAndNotify can both arrive here; the later one finds the destruction
    // pending and does nothing.
    if (!object().destroyPending()) engine::destroy(&object());
}

}  // namespace game
