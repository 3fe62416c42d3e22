#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/widget.h"

namespace game {

// Widens a horizontal list by the screen's aspect so wide screens show no empty border: 830 UI units
// wider on 4:3 with the items 240 further right, more on wider screens.
class ContentBorderAdapter : public engine::ComponentT<ContentBorderAdapter> {
   public:
    engine::Ref<engine::ui::Widget> contentWidget;

    static void declareFields(engine::Fields<ContentBorderAdapter>& f) {
        f("contentWidget", &ContentBorderAdapter::contentWidget);
    }

    // The shift of the items for a screen aspect.
    static float ShiftFor(float aspect);

    void onCreate() override;
    void onStart() override;
};

}  // namespace game
