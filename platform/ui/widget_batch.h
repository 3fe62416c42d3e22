#pragma once

#include <memory>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace engine::ui {

class Panel;
class Widget;

// What a widget's draw() writes into: quads in the widget's local units, clipped by its panels.
struct WidgetDraw {
    RenderContext& ctx;
    ClipRect clip;
    const Widget* widget = nullptr;
    std::vector<std::shared_ptr<const Texture2D>>* keepAlive = nullptr;
    Color color;           // the widget's colour as drawn (alpha clamped, times the panel alphas)
    float pixelScale = 1;  // screen pixels per local unit of the widget (vertical)

    // A quad from lo to hi (widget-local units) with texture coordinates uvLo..uvHi (bottom-left origin).
    void quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const std::shared_ptr<const Texture2D>& texture,
              Color32 color);
};

// Draws the widgets of its root under each camera whose culling mask holds them: panels by depth (ties in
// creation order), then widgets by depth (ties in hierarchy order), each with its clip rectangle. Roots add
// it to their object.
class WidgetBatch : public ComponentT<WidgetBatch, Renderer> {
   public:
    Bounds worldBounds() const override;
    void emit(RenderContext& ctx) override;

    // Widgets drawn by the last emit that still exist, in draw order (tests, tools).
    std::vector<const Widget*> lastDrawn() const;

   private:
    struct Entry {
        Widget* widget;
        int panelDepth;
        int64_t panelCreation;
        int depth;
        int order;
        float alpha;  // product of the panel alphas above
        ClipRect clip;
    };
    struct Visit {
        const SceneObject* object;
        const Panel* panel;
        float alpha;
        ClipRect clip;
    };
    void collect(const CameraView& view);
    std::vector<Entry> entries_;
    std::vector<Visit> visits_;
    std::vector<std::shared_ptr<const Texture2D>> keepAlive_;
    std::vector<Ref<Widget>> lastDrawn_;
    int64_t keptFrame_ = -1;
};

}  // namespace engine::ui
