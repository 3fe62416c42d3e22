#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/vec.h"
#include "platform/render/tile_split.h"

namespace engine {

// Vertices with optional channels and indexed triangle lists (submeshes). Every change raises generation().
class Mesh {
   public:
    Mesh();
    static std::shared_ptr<Mesh> create(std::string name = {});
    // An independent copy (new instance id, no caches).
    static std::shared_ptr<Mesh> copy(const Mesh& other);

    std::string name;
    int64_t instanceId() const { return instanceId_; }
    uint64_t generation() const { return generation_; }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Vec2>& uv2() const { return uv2_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    void setVertices(std::vector<Vec3> v);
    void setUv(std::vector<Vec2> v);
    void setUv2(std::vector<Vec2> v);
    void setColors(std::vector<Color> v);
    void setNormals(std::vector<Vec3> v);
    void setTangents(std::vector<Vec4> v);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    // Growing adds empty submeshes; shrinking drops the last ones. Values below 1 give 1.
    void setSubMeshCount(int n);
    // Refused with an error (submesh unchanged) when an index lies outside the vertices, the count is not a
    // multiple of 3, or the submesh does not exist.
    bool setTriangles(std::vector<int> indices, int submesh = 0);
    const std::vector<int>& getTriangles(int submesh = 0) const;

    // Area-weighted face normals; a vertex on no face gets (0, 0, 1).
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b);
    // Empties every channel and leaves one empty submesh.
    void clear();
    // Raises the generation after an outside change (caches rebuild).
    void markChanged() { ++generation_; }

    // Render-side caches (see tile_split.h): one per submesh and material setting.
    TileCache& tileCache(int submesh, const TileParams& params) const;
    // Warns once per generation; returns true when the warning was written now.
    bool warnOnce(uint32_t bit) const;

   private:
    int64_t instanceId_;
    uint64_t generation_ = 1;
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_, uv2_;
    std::vector<Color> colors_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<std::vector<int>> submeshes_;
    Bounds bounds_;
    static constexpr int kCachesPerSubmesh = 4;
    mutable std::vector<std::unique_ptr<TileCache>> caches_;
    mutable uint64_t useClock_ = 0;
    mutable uint64_t warnedGeneration_ = 0;
    mutable uint32_t warnedBits_ = 0;
};

}  // namespace engine
