#pragma once

#include <array>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/render/color_target.h"
#include "platform/scene/component.h"

namespace engine::ui {

class Panel;
class Root;
struct WidgetDraw;

enum class AspectMode { Free, BasedOnWidth, BasedOnHeight };

// One side of a widget's anchoring: a point on a target (a transform, or the root's screen rectangle when
// screen is set), at relative (0..1 across the target) plus absolute (UI units).
struct AnchorSide {
    Ref<SceneObject> target;
    bool screen = false;
    float relative = 0;
    float absolute = 0;

    bool active() const { return screen || target.get() != nullptr; }
    static void declareFields(Fields<AnchorSide>& f) {
        f("target", &AnchorSide::target);
        f("screen", &AnchorSide::screen);
        f("relative", &AnchorSide::relative);
        f("absolute", &AnchorSide::absolute);
    }
};

// A rectangle of the UI: size in UI units (the object's local units) around its pivot, depth within its
// panel, colour and alpha. Alpha is stored as given (also above 1) and drawn clamped to [0, 1], times the
// alphas of the panels above. A widget belongs to its nearest panel; a root without one acts as a panel of
// depth 0.
class Widget : public ComponentT<Widget>, public ColorTarget {
   public:
    float width() const { return width_; }
    float height() const { return height_; }
    Vec2 size() const { return {width_, height_}; }
    // Negative sizes become 0 with a warning; the aspect mode then derives the other side.
    void setWidth(float w);
    void setHeight(float h);
    void setSize(float w, float h);

    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    const Color& color() const { return color_; }
    void setColorValue(const Color& c) { color_ = c; }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }

    AspectMode keepAspectRatio() const { return aspectMode_; }
    void setKeepAspectRatio(AspectMode m);
    float aspectRatio() const { return aspectRatio_; }
    void setAspectRatio(float r);

    bool autoResizeBoxCollider = false;
    // Sizes the object's box collider to the widget's rectangle.
    void resizeCollider();

    // Local rectangle (min corner and size) and the four world corners: bottom-left, top-left, top-right,
    // bottom-right.
    Rect localRect() const;
    std::array<Vec3, 4> worldCorners() const;

    AnchorSide leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    // Anchors all four sides to target, keeping the current placement; null detaches all four.
    void setAnchor(SceneObject* target);
    // Places the widget by its anchors (at start and on every screen resize).
    void updateAnchors();

    // Colour tweens: rgb of color, a of alpha.
    Color getColor() const override { return {color_.r, color_.g, color_.b, alpha_}; }
    void setColor(const Color& c) override {
        color_ = {c.r, c.g, c.b, color_.a};
        alpha_ = c.a;
    }

    // The panel this widget belongs to (null when only a root is above).
    Panel* panel() const;
    // Colour as drawn: alpha clamped, times the panel alphas above.
    Color drawColor() const;

    // Appends this widget's geometry; the base draws nothing.
    virtual void draw(WidgetDraw& out);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    template <class T>
    static void declareBaseFields(Fields<T>& f) {
        f("width", &Widget::width_);
        f("height", &Widget::height_);
        f("pivot", &Widget::pivot_);
        f("depth", &Widget::depth_);
        f("color", &Widget::color_);
        f("alpha", &Widget::alpha_);
        f("keepAspectRatio", &Widget::aspectMode_);
        f("aspectRatio", &Widget::aspectRatio_);
        f("autoResizeBoxCollider", &Widget::autoResizeBoxCollider);
        f("leftAnchor", &Widget::leftAnchor);
        f("rightAnchor", &Widget::rightAnchor);
        f("bottomAnchor", &Widget::bottomAnchor);
        f("topAnchor", &Widget::topAnchor);
    }
    static void declareFields(Fields<Widget>& f) { declareBaseFields(f); }

   protected:
    void applyAspect(bool widthChanged);
    void sizeChanged();

    float width_ = 100, height_ = 100;
    Vec2 pivot_{0.5f, 0.5f};
    int depth_ = 0;
    Color color_ = Color::white();
    float alpha_ = 1;
    AspectMode aspectMode_ = AspectMode::Free;
    float aspectRatio_ = 1;

   private:
    uint64_t resizeToken_ = 0;
};

}  // namespace engine::ui
