#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace game {

// A click on a list item centres the list on it: through the adapter above when there is one (and it is
// enabled), else with a strength-6 spring of a clipping panel above.
class ScrollItemCenterClick : public engine::ComponentT<ScrollItemCenterClick>,
                              public engine::ui::PointerHandler {
   public:
    static constexpr float kPanelSpringStrength = 6;

    static void declareFields(engine::Fields<ScrollItemCenterClick>&) {}

    void onClick() override { OnClick(); }
    void OnClick();
    // The adapter's target for this item; zero without an enabled adapter above.
    engine::Vec3 GetCenterOffset();
};

}  // namespace game
