/*
 * Places the children in one pass: gathers them, sorts them if asked, derives columns and rows
 * from their number and writes positions shifted by the pivot. Each child's z is kept, and
 * onReposition is raised last, even for an empty grid.
 */
#include "platform/ui/grid.h"

#include <algorithm>
#include <vector>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace engine::ui {

void Grid::reposition() {
    std::vector<Transform*> cells;
    for (Transform* c : transform().children())
        if (!hideInactive || c->object().isActiveSelf()) cells.push_back(c);
    // Only the local list is sorted, not the hierarchy; the stable sort keeps child order among
    // equal names.
    if (sorting == GridSorting::Alphabetic)
        std::stable_sort(cells.begin(), cells.end(),
                         [](Transform* a, Transform* b) { return a->object().name() < b->object().name(); });
    int n = static_cast<int>(cells.size());
    int perLine = maxPerLine > 0 ? maxPerLine : std::max(n, 1);
    if (maxPerLine < 0)
        log::warning("ui: grid '" + object().name() + "' has a negative maxPerLine; one line used");
    // Rounds up: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines, the last holding one cell.
    int lines = n == 0 ? 0 : (n + perLine - 1) / perLine;
    int inLine = std::min(n, perLine);
    int cols = arrangement == Arrangement::Horizontal ? inLine : lines;
    int rows = arrangement == Arrangement::Horizontal ? lines : inLine;
    // The span runs between the first and last cell positions, hence the count minus one: 3
    // columns of width 200 with pivot.x 0.5 start at -200.
    float ox = -pivot.x * static_cast<float>(std::max(cols - 1, 0)) * cellWidth;
    float oy = (1.f - pivot.y) * static_cast<float>(std::max(rows - 1, 0)) * cellHeight;
    for (int i = 0; i < n; ++i) {
        int along = i % perLine, line = i / perLine;
        int col = arrangement == Arrangement::Horizontal ? along : line;
        int row = arrangement == Arrangement::Horizontal ? line : along;
        Vec3 p = cells[i]->localPosition();
        cells[i]->setLocalPosition(
            {ox + static_cast<float>(col) * cellWidth, oy - static_cast<float>(row) * cellHeight, p.z});
    }
    onReposition();
}

}  // namespace engine::ui
