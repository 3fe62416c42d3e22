#pragma once

#include <cstdint>
#include <string>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/mat4.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_list.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace engine {

class Material;

// What a renderer gets when a camera draws it.
struct RenderContext {
    const CameraView& view;
    DrawList& list;
    SortInfo sort;                      // of the renderer being drawn
    const Component* source = nullptr;  // the renderer being drawn

    // Starts an item with this renderer's provenance.
    DrawItem& begin(DrawKind kind, const Texture2D* texture, BlendMode blend,
                    const Material* material = nullptr, int submesh = 0) {
        DrawItem& it = list.begin(kind, texture, blend);
        it.source = source;
        it.material = material;
        it.submesh = submesh;
        it.sort = sort;
        return it;
    }
    // Writes the vertex of a world point; false when it lies at or behind a perspective near plane.
    bool vertex(const Vec3& world, Color32 color, Vec2 uv, DrawVertex& out) const {
        Vec3 cs = view.toCamera(world);
        if (!view.inFront(cs)) return false;
        view.toPixels(cs, out.x, out.y);
        out.r = color.r, out.g = color.g, out.b = color.b, out.a = color.a;
        out.u = uv.x;
        out.v = 1.f - uv.y;  // SDL's rows run top-down
        return true;
    }
    // A quad of four world corners (counter-clockwise from bottom-left) as two triangles; dropped when a
    // corner lies at or behind a perspective near plane.
    void quad(const Vec3 (&corners)[4], const Color32 (&colors)[4], const Vec2 (&uvs)[4]);
};

// Base of everything cameras draw: sorting, world bounds and the visibility flag. Subclasses implement
// worldBounds() and emit(). A subclass that overrides onCreate must call Renderer::onCreate (it registers the
// renderer with the render system).
class Renderer : public Component {
   public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // False from creation until the first visibility pass that sees the renderer.
    bool isVisible() const { return visible_; }
    Bounds bounds() const { return worldBounds(); }

    virtual Bounds worldBounds() const = 0;
    // Appends this renderer's items for ctx's camera.
    virtual void emit(RenderContext& ctx) = 0;
    // Start of each visibility pass (trails sample their points here).
    virtual void beforeVisibility() {}

    // Index of sortingLayerName in the layer list; an unknown name gives "Default" with one warning.
    int sortingLayerIndex();

    void onCreate() override;

    template <class T>
    static void declareBaseFields(Fields<T>& f) {
        f("sortingLayerName", &Renderer::sortingLayerName);
        f("sortingOrder", &Renderer::sortingOrder);
    }

   private:
    friend class RenderSystem;
    bool visible_ = false;
    std::string resolvedLayerName_;
    int resolvedLayer_ = -1;
    uint64_t resolvedGeneration_ = 0;
};

// Colour shared by material, renderer and vertex, as bytes.
inline Color32 modulate(const Color& a, const Color& b) { return Color32(a * b); }

}  // namespace engine
