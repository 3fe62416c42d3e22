#pragma once

#include <functional>
#include <vector>

#include "core/resources/NumLockGate.h"
#include "core/ui/ViewBase.h"
#include "platform/anim/animator.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace game {

// The parental gate: "a + b = ?" with three answer buttons, one of them the sum. A press on a wrong answer
// shakes the gate; the release of a press that began on the right answer, over it, flies the answer into
// the question, runs onPass 0.5 s later and removes the gate 0.6 s later. The close button runs onClose and
// removes the gate 0.4 s after its press. Every wait and tween runs on real time.
//
// Kept as designed: three answers, retries without limit, no close action on the back key unless the
// opener registers CloseAndNotify. Mended: only a release over the pressed right answer passes, at most
// once; onClose runs at most once per gate; a close step for a gate that is gone does nothing.
class NumLockView : public engine::ComponentT<NumLockView, ViewBase>, public NumLockGate {
   public:
    engine::Ref<engine::SceneObject> _Close;
    engine::Ref<engine::ui::Label> _AddNum1;
    engine::Ref<engine::ui::Label> _AddNum2;
    engine::Ref<engine::SceneObject> _QuePos;
    std::vector<engine::Ref<engine::SceneObject>> _Anses;
    std::vector<engine::Ref<engine::ui::Label>> _AnsNums;
    std::function<void()> onPass;
    std::function<void()> onClose;
    int answerIndex = 0;
    engine::Ref<engine::Animator> animator;
    engine::Vec3 baseScale{0, 0, 0};

    static void declareFields(engine::Fields<NumLockView>& f) {
        declareBaseFields(f);
        f("_Close", &NumLockView::_Close);
        f("_AddNum1", &NumLockView::_AddNum1);
        f("_AddNum2", &NumLockView::_AddNum2);
        f("_QuePos", &NumLockView::_QuePos);
        f("_Anses", &NumLockView::_Anses);
        f("_AnsNums", &NumLockView::_AnsNums);
        f("answerIndex", &NumLockView::answerIndex);
        f("baseScale", &NumLockView::baseScale);
    }

    void SetActions(std::function<void()> pass, std::function<void()> close) override;
    // Runs onClose (once) and destroys the gate.
    void CloseAndNotify() override;
    // Bounce of a pressed button: to baseScale x factor, and 0.1 s of real time later back to baseScale.
    void PressScale(engine::SceneObject* target, bool ignoreTimeScale, float duration, float factor);
    // Runs action (when set) after seconds of real time, unless the gate is gone by then.
    void InvokeAfter(std::function<void()> action, double seconds);

    void StartView() override;
    // Draws a new question and shows it: a in 1..5, b in 1..4, the sum in slot answerIndex and two other
    // distinct numbers of 1..9 in the other slots.
    void MakeQuestion();

    // The values shown, for tests: a, b and the three answers in slot order.
    int addend1() const { return a_; }
    int addend2() const { return b_; }
    const int* answers() const { return answers_; }

   private:
    void OnAnswerPress(engine::SceneObject* button, bool pressed);
    void OnClosePress(engine::SceneObject* button, bool pressed);
    void Pass();
    void ClearListeners();
    void RunClose();
    void DestroySelf();

    bool passed_ = false;
    bool closed_ = false;
    int a_ = 0, b_ = 0;
    int answers_[3] = {0, 0, 0};
};

}  // namespace game
