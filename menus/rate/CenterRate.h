#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// The centre rate prompt of the Amazon and HuaWei builds. Each start counts in "CenterRateInterval"; once
// the count passes _Num the prompt shows, its buttons live 1 s (scaled) later. OK opens the rate page
// (behind the gate with the kid lock) and Later both restart the count at -7 and remove the prompt.
//
// Kept as designed: OpenRateAndClose stores -7 even when nothing opened; the buttons bind after 1 s of
// scaled time. Mended: while a gate opened by OK stands, further taps on OK do nothing.
class CenterRate : public engine::ComponentT<CenterRate> {
   public:
    static constexpr const char* kIntervalKey = "CenterRateInterval";
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<engine::SceneObject> _All;
    engine::Ref<engine::SceneObject> _OK;
    engine::Ref<engine::SceneObject> _Late;
    ObjectList _Platforms;  // 0 Google, 1 Amazon, 2 HuaWei
    ObjectList _Chinese;
    ObjectList _ChineseTr;
    ObjectList _English;
    int _Num = 2;

    static void declareFields(engine::Fields<CenterRate>& f) {
        f("_All", &CenterRate::_All);
        f("_OK", &CenterRate::_OK);
        f("_Late", &CenterRate::_Late);
        f("_Platforms", &CenterRate::_Platforms);
        f("_Chinese", &CenterRate::_Chinese);
        f("_ChineseTr", &CenterRate::_ChineseTr);
        f("_English", &CenterRate::_English);
        f("_Num", &CenterRate::_Num);
    }

    static int GetInterval();
    static void SetInterval(int value);

    void onStart() override;
    void OnOkClick(engine::SceneObject* button);
    void OnLateClick(engine::SceneObject* button);

   private:
    void ShowPlatform(int badge);
    void BindButtons();
    void OpenRateAndClose();

    engine::Ref<engine::SceneObject> gate_;
};

}  // namespace game
