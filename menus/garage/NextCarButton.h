#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer.h"

namespace game {

// A button of the garage stand-in: each click steps MgrData.carName to the next car id (after the last, the
// first) and shows the id on idLabel.
class NextCarButton : public engine::ComponentT<NextCarButton>, public engine::ui::PointerHandler {
   public:
    engine::Ref<engine::ui::Label> idLabel;

    static void declareFields(engine::Fields<NextCarButton>& f) { f("idLabel", &NextCarButton::idLabel); }

    void onStart() override { Show(); }
    void onClick() override;

   private:
    void Show();
};

}  // namespace game
