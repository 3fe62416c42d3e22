#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devtools/UI_Prop.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/ui/button.h"
#include "vehicles/powerups/PropEffect.h"
#include "vehicles/powerups/PropInform.h"

namespace game {

// The per-level power-up tuning panel: loads "<scene>.json" from the read-only data folder into the
// effects, shows them in its rows, and saves the rows back on its save button.
class TestController : public engine::ComponentT<TestController> {
   public:
    bool m_ifLoad = true;
    std::vector<engine::Ref<PropEffect>> propEffects;
    std::vector<UI_Prop> m_uiProps;
    engine::Ref<engine::ui::Button> m_saveButton;
    std::string m_path;
    PropInformArray tuning;

    static void declareFields(engine::Fields<TestController>& f) {
        f("m_ifLoad", &TestController::m_ifLoad);
        f("propEffects", &TestController::propEffects);
        f("m_uiProps", &TestController::m_uiProps);
        f("m_saveButton", &TestController::m_saveButton);
    }

    std::optional<std::string> ReadTuningFile();
    void LoadTuning();
    void OnSaveClicked();
    void SaveTuning();
    bool WriteTuningFile(const std::string& text);

    void onCreate() override;
    void onStart() override;

   private:
    std::vector<PropEffect*> effects() const;
    size_t rowCount();
    bool shortfallLogged_ = false;
};

}  // namespace game
