#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/color.h"

namespace engine {

class Texture2D;
class Material;
class Component;

// What produced an item (for the recording backend and tests).
enum class DrawKind : uint8_t { Sprite, Mesh, Line, Trail, Particle, Text, Widget, Overlay, DebugLine };
enum class BlendMode : uint8_t { None, Blend, Add, Modulate };

const char* drawKindName(DrawKind k);

// One vertex in target pixels: origin at the top-left of the list's viewport, y down; texture coordinates
// in SDL's convention (v = 0 at the top row). Same layout as SDL_Vertex.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// Pixels of the target, top-left origin; off means no clipping.
struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool on = false;
    bool operator==(const ClipRect&) const = default;
};

// The sort position of an item, kept for the recording.
struct SortInfo {
    int layer = 0;       // index in the sorting-layer list
    int order = 0;       // sorting order used (the outermost group's, else the renderer's)
    float distance = 0;  // camera distance
};

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    BlendMode blend = BlendMode::Blend;
    const Texture2D* texture = nullptr;  // null: untextured (vertex colours only)
    ClipRect clip;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices relative to firstVertex
    // Provenance.
    const Component* source = nullptr;
    const Material* material = nullptr;
    int submesh = 0;
    SortInfo sort;
};

// Items of one camera (or of the overlay) in draw order, with their vertices and indices. Buffers are reused
// from frame to frame: clear() keeps the capacity.
class DrawList {
   public:
    void clear() {
        items_.clear();
        vertices_.clear();
        indices_.clear();
        open_ = false;
    }

    // Starts an item; vertices and triangles added until end() belong to it.
    DrawItem& begin(DrawKind kind, const Texture2D* texture, BlendMode blend, const ClipRect& clip = {}) {
        if (open_) end();
        DrawItem& it = items_.emplace_back();
        it.kind = kind;
        it.texture = texture;
        it.blend = blend;
        it.clip = clip;
        it.firstVertex = static_cast<uint32_t>(vertices_.size());
        it.firstIndex = static_cast<uint32_t>(indices_.size());
        open_ = true;
        return it;
    }
    // Index of the new vertex relative to the open item.
    int addVertex(const DrawVertex& v) {
        vertices_.push_back(v);
        return static_cast<int>(vertices_.size() - items_.back().firstVertex - 1);
    }
    void addTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Closes the open item; an item without triangles is dropped.
    void end() {
        if (!open_) return;
        open_ = false;
        DrawItem& it = items_.back();
        it.vertexCount = static_cast<uint32_t>(vertices_.size()) - it.firstVertex;
        it.indexCount = static_cast<uint32_t>(indices_.size()) - it.firstIndex;
        if (it.indexCount == 0) {
            vertices_.resize(it.firstVertex);
            items_.pop_back();
        }
    }
    bool open() const { return open_; }
    DrawItem* openItem() { return open_ ? &items_.back() : nullptr; }

    // Direct access for bulk writers (reserve before writing).
    std::vector<DrawVertex>& vertexBuffer() { return vertices_; }
    std::vector<int>& indexBuffer() { return indices_; }

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

   private:
    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    bool open_ = false;
};

}  // namespace engine
