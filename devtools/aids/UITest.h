#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace game {

class LevelManager_SelectCar;

// The garage's car-id field: its button (on the same object) shows the typed car in the garage. Only an
// exact car id is taken.
class UITest : public engine::ComponentT<UITest> {
   public:
    engine::Ref<engine::ui::InputField> inputText;
    engine::Ref<LevelManager_SelectCar> levelManager;

    static void declareFields(engine::Fields<UITest>& f);

    void BtnClick();

    void onStart() override;
};

}  // namespace game
