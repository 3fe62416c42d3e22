/*
 * Turns a click on a list item into a spring that brings the item to the middle. OnClick prefers
 * the ScrollContentAdapter above the item, whose limits and callbacks then apply, and otherwise
 * springs the clipping panel directly.
 */
#include "menus/lists/ScrollItemCenterClick.h"

#include "menus/lists/ScrollContentAdapter.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/scroll_view.h"

namespace game {

void ScrollItemCenterClick::OnClick() {
    if (ScrollContentAdapter* adapter = object().getInParents<ScrollContentAdapter>()) {
        // A disabled adapter still ends the click here, so the panel spring below is not used as a
        // substitute.
        if (adapter->enabled()) adapter->CenterOnChild(&transform());
        return;
    }
    engine::Transform* parent = transform().parent();
    engine::ui::Panel* panel = parent ? engine::ui::Panel::of(parent->object()) : nullptr;
    if (!panel || panel->clipping != engine::ui::Clipping::Clip) return;
    const engine::Transform& pt = panel->transform();
    const engine::Vec3 current = pt.localPosition();
    // The negated item position brings the item to the origin of the panel's parent: an item at x
    // 300 in the panel gives a target of -300. No end limits apply on this path.
    engine::Vec3 target = engine::Vec3{} - pt.toLocalPoint(transform().position());
    target.z = current.z;
    engine::ui::ScrollView* sv = panel->object().get<engine::ui::ScrollView>();
    if (sv && !sv->canMoveHorizontally()) target.x = current.x;
    if (sv && !sv->canMoveVertically()) target.y = current.y;
    engine::ui::PanelSpring::begin(&panel->object(), target, kPanelSpringStrength);
}

engine::Vec3 ScrollItemCenterClick::GetCenterOffset() {
    ScrollContentAdapter* adapter = object().getInParents<ScrollContentAdapter>();
    if (!adapter || !adapter->enabled()) return {};
    return adapter->GetCenterOffset(&transform());
}

}  // namespace game
