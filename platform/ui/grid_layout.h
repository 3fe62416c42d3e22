#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

// Canvas layout: sizes its active children to cellSize and fills them row by row from the top-left of its
// widget's rectangle, as many per row as fit its width (at least one). Re-laid when its children change.
class GridLayout : public ComponentT<GridLayout> {
   public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;

    static void declareFields(Fields<GridLayout>& f) {
        f("cellSize", &GridLayout::cellSize);
        f("spacing", &GridLayout::spacing);
    }

    void layout();
    void onStart() override { layout(); }
    void onLateFrame() override;

   private:
    struct Seen {
        Ref<SceneObject> child;
        bool active;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen_;
    Vec2 laidCell_, laidSpacing_;
    float laidWidth_ = -1;
};

}  // namespace engine::ui
