/*
 * Sizes the promotion view once from the screen's proportions, then cuts the icon panel's clip
 * region from the height that came out.
 */
#include "promo/FixAdView.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace game {

void FixAdView::Apply() {
    if (applied_) return;
    applied_ = true;
    engine::ui::Root* root = engine::ui::Root::of(object());
    // At least 1, so that a screen reported as 0 wide can't cause a division by zero.
    const float width = static_cast<float>(std::max(1, engine::Device::screenWidth()));
    const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
    if (root) {
        root->manualHeight = 1024.f * height / width;
        root->fit();
        // Read back only after fit, so the clip below uses the height the root really has.
        viewHeight_ = root->contentSize().y;
        // Widgets anchored to the screen were placed for the template's height.
        for (engine::ui::Widget* w : root->object().getAllInChildren<engine::ui::Widget>(true))
            w->updateAnchors();
    } else {
        viewHeight_ = 1024.f * height / width;
    }
    // The region is a centre and a size. With a title of 60 and a height of 768 the centre is -414
    // and the height 708, so it spans -60 to -768.
    if (engine::ui::Panel* panel = object().get<engine::ui::Panel>())
        panel->setClipRegion({0, -(m_TitleHeight + viewHeight_) / 2, 2000, viewHeight_ - m_TitleHeight});
}

}  // namespace game
