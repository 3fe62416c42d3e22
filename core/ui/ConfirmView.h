#pragma once

#include <functional>
#include <string>

#include "core/scenes/SceneLoadMode.h"
#include "core/ui/ViewBase.h"

namespace game {

// The leave dialog: stops the game (time scale 0) while shown; its button bounces and the 0.4 s close delay
// run in real time. Confirm always loads with loadMode (8 unless SetConfirm changed it); when the load is
// refused the dialog still closes.
class ConfirmView : public engine::ComponentT<ConfirmView, ViewBase> {
   public:
    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<engine::SceneObject> trueButton;
    std::string _BackLevelName = "title";
    bool isClosing = false;
    std::function<void()> onConfirm;
    SceneLoadMode loadMode = SceneLoadMode::LoadingCacheStreamFadeAsync;

    static void declareFields(engine::Fields<ConfirmView>& f) {
        declareBaseFields(f);
        f("closeButton", &ConfirmView::closeButton);
        f("trueButton", &ConfirmView::trueButton);
        f("_BackLevelName", &ConfirmView::_BackLevelName);
        f("isClosing", &ConfirmView::isClosing);
        f("loadMode", &ConfirmView::loadMode);
    }

    void StartView() override;
    void OnCloseClick();
    void OnTrueClick();
    void Cancel();
    void Confirm();
    void CloseNow();
    void SetConfirm(const std::string& backLevelName, SceneLoadMode mode, std::function<void()> action);

   private:
    void BeginClose(engine::SceneObject* button, void (ConfirmView::*then)());
    void DestroySelf();
};

}  // namespace game
