#pragma once

#include <functional>

#include "core/resources/NumLockGate.h"
#include "core/ui/ViewBase.h"
#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

// The parental gate, a stand-in with the gate's final interface: one answer button (_Pass) and a close
// button. A release on _Pass of a press that began there runs onPass 0.5 s later and removes the gate 0.6 s
// later (real time, routines on the gate). A press on _Close runs onClose and removes the gate 0.4 s later
// (real time, on MgrTool). onPass runs at most once and onClose at most once per gate, whichever way it
// closes (close button, back key through CloseAndNotify, or both).
class NumLockView : public engine::ComponentT<NumLockView, ViewBase>, public NumLockGate {
   public:
    engine::Ref<engine::SceneObject> _Close;
    engine::Ref<engine::SceneObject> _Pass;
    std::function<void()> onPass;
    std::function<void()> onClose;

    static void declareFields(engine::Fields<NumLockView>& f) {
        declareBaseFields(f);
        f("_Close", &NumLockView::_Close);
        f("_Pass", &NumLockView::_Pass);
    }

    void SetActions(std::function<void()> pass, std::function<void()> close) override;
    // Runs onClose (once) and destroys the gate.
    void CloseAndNotify() override;

    void StartView() override;

   private:
    void OnPassPress(bool pressed);
    void OnClosePress(bool pressed);
    void ClearListeners();
    void RunClose();
    void DestroySelf();

    bool passed_ = false;
    bool closed_ = false;
};

}  // namespace game
