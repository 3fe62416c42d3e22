/*
 * Keeps children in rows by comparing the current state with a snapshot each late frame. layout()
 * records the settings, width and child list it worked from, then sizes and places the active
 * children; onLateFrame() calls it again once one of these differs. Moving a child by hand does
 * not itself trigger a new layout.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/widget.h"

namespace engine::ui {

void GridLayout::layout() {
    seen_.clear();
    // Inactive children are recorded too, so switching one on or off is noticed later although it
    // takes no cell.
    for (Transform* c : transform().children()) seen_.push_back({&c->object(), c->object().isActiveSelf()});
    laidCell_ = cellSize;
    laidSpacing_ = spacing;
    Widget* own = object().get<Widget>();
    Rect r = own ? own->localRect() : Rect{0, 0, 0, 0};
    laidWidth_ = r.width;
    Vec2 cell{std::max(0.f, cellSize.x), std::max(0.f, cellSize.y)};
    float stepX = cell.x + spacing.x, stepY = cell.y + spacing.y;
    // The last cell in a row needs no spacing after it, so one spacing is added to the width: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding
    // from losing a column that fits exactly.
    int perRow =
        stepX > 0 ? std::max(1, static_cast<int>(std::floor((r.width + spacing.x) / stepX + 1e-4f))) : 1;
    int i = 0;
    for (Transform* c : transform().children()) {
        SceneObject& o = c->object();
        if (!o.isActiveSelf()) continue;
        int col = i % perRow, row = i / perRow;
        ++i;
        Vec3 p = c->localPosition();
        if (Widget* w = o.get<Widget>()) {
            w->setSize(cell.x, cell.y);
            Vec2 pv = w->pivot();
            p.x = r.xMin() + static_cast<float>(col) * stepX + pv.x * cell.x;
            p.y = r.yMax() - static_cast<float>(row) * stepY - (1 - pv.y) * cell.y;
        } else {
            // A child without a widget has no pivot or size to set, so its origin goes to the
            // cell's centre.
            p.x = r.xMin() + static_cast<float>(col) * stepX + cell.x * 0.5f;
            p.y = r.yMax() - static_cast<float>(row) * stepY - cell.y * 0.5f;
        }
        c->setLocalPosition(p);
    }
}

void GridLayout::onLateFrame() {
    bool changed = !(laidCell_ == cellSize) || !(laidSpacing_ == spacing);
    Widget* own = object().get<Widget>();
    if (own && own->width() != laidWidth_) changed = true;
    auto& ch = transform().children();
    if (!changed && ch.size() != seen_.size()) changed = true;
    // Indexing seen_ is in range here: a differing count has already set changed, which stops the
    // loop.
    for (size_t i = 0; !changed && i < ch.size(); ++i)
        if (!(seen_[i] == Seen{&ch[i]->object(), ch[i]->object().isActiveSelf()})) changed = true;
    if (changed) layout();
}

}  // namespace engine::ui
