#pragma once

#include <array>

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

class Widget;

enum class Clipping { None, Clip };

// Groups the widgets below it: they draw in the panel's depth order, take its alpha, and with clipping are
// cut to the clip region (a hard, axis-aligned clip; nested clips intersect). Widgets outside the clip are
// neither drawn nor hit.
class Panel : public ComponentT<Panel> {
   public:
    int depth = 0;
    float alpha = 1;
    Clipping clipping = Clipping::None;

    static void declareFields(Fields<Panel>& f) {
        f("depth", &Panel::depth);
        f("alpha", &Panel::alpha);
        f("clipping", &Panel::clipping);
        f("clipRegion", &Panel::clipRegion_);
        f("clipOffset", &Panel::clipOffset_);
    }

    // Centre (x, y) and size (z, w) in the panel's local units. Negative sizes become 0 with a warning.
    Vec4 clipRegion() const { return clipRegion_; }
    void setClipRegion(Vec4 r);
    Vec2 clipOffset() const { return clipOffset_; }
    void setClipOffset(Vec2 o) { clipOffset_ = o; }

    // The clip in local units (centre shifted by clipOffset): min and max corners.
    Vec2 clipMin() const;
    Vec2 clipMax() const;
    // World corners of the clip (bottom-left, top-left, top-right, bottom-right), or of the screen rectangle
    // of the UI camera without clipping.
    std::array<Vec3, 4> worldCorners() const;
    // Size of the view in local units: the clip size, or the screen's without clipping.
    Vec2 viewSize() const;

    // The offset (local units) that brings content with these local bounds back inside the view: content
    // smaller than the view is kept within it, larger content is kept covering it.
    Vec3 calculateConstrainOffset(Vec2 boundsMin, Vec2 boundsMax) const;
    // Whether any part of the widget can be seen through this panel's clip and every clip above it.
    bool isVisible(const Widget& widget) const;
    // Whether a world point lies inside this panel's clip (always without clipping).
    bool clipContains(const Vec3& worldPoint) const;

    // Moves the panel by delta in its parent's space and its clip offset the other way, so the clip stays
    // where it is on screen while the content moves.
    void shift(const Vec3& delta);

    void onCreate() override;

    // The nearest enabled panel on the object or above it.
    static Panel* of(const SceneObject& object);
    // Whether a clipping panel on or above the object cuts the world point away.
    static bool clippedAway(const SceneObject& object, const Vec3& worldPoint);

   private:
    Vec4 clipRegion_{0, 0, 300, 200};
    Vec2 clipOffset_;
};

}  // namespace engine::ui
