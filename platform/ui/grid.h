#pragma once

#include "platform/base/event.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

enum class Arrangement { Horizontal, Vertical };
enum class GridSorting { None, Alphabetic };

// Lays out its children in cells: Horizontal fills rows left to right, then goes down; Vertical fills columns
// top to bottom, then goes right. maxPerLine 0 keeps one line. pivot places the whole grid around the object
// ((0, 1): the first cell at the origin, the grid below and to the right). Once at start, and on
// reposition().
class Grid : public ComponentT<Grid> {
   public:
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    Vec2 pivot{0, 1};
    bool hideInactive = true;
    GridSorting sorting = GridSorting::None;
    Event<> onReposition;

    static void declareFields(Fields<Grid>& f) {
        f("arrangement", &Grid::arrangement);
        f("cellWidth", &Grid::cellWidth);
        f("cellHeight", &Grid::cellHeight);
        f("maxPerLine", &Grid::maxPerLine);
        f("pivot", &Grid::pivot);
        f("hideInactive", &Grid::hideInactive);
        f("sorting", &Grid::sorting);
    }

    void reposition();
    void onStart() override { reposition(); }
};

}  // namespace engine::ui
