#pragma once

#include <vector>

#include "platform/base/vec.h"
#include "platform/render/mesh.h"

namespace game {

// Collects vertices, texture coordinates and triangles while a terrain is built, then writes them into a
// mesh in one step. Indices passed in must name existing vertices.
class Tarn2DT_MeshBuilder {
   public:
    int VertCount() const { return static_cast<int>(positions_.size()); }
    // Empties positions, indices and uvs (normals, tangents and uv2 stay).
    void Clear();

    int AddVertex(float x, float y, float z, float u, float v);
    int AddVertex(const engine::Vec3& p);
    int AddVertex(engine::Vec2 p, float z, engine::Vec2 uv);
    void AddFace(int a, int b, int c);
    // The quad as (c, b, a) and (d, c, a).
    void AddFace(int a, int b, int c, int d);

    std::vector<int> GetIndices(int start) const;
    engine::Vec3 GetVertex(int index) const { return positions_[static_cast<size_t>(index)]; }

    // Turns the vertex ring into a closed wall from z = -depth/2 to +depth/2.
    void Extrude(float depth, bool inverted);
    // Drops the triangles whose normal lies within `degrees` of the direction.
    void RemoveFaces(const engine::Vec3& direction, float degrees);
    void WriteToMesh(engine::Mesh& mesh, bool createTangents) const;
    void AddUV2();
    // Logs every vertex with a NaN or infinite component; returns how many were found.
    int CheckValues() const;

    const std::vector<engine::Vec3>& positions() const { return positions_; }
    const std::vector<engine::Vec2>& uvs() const { return uvs_; }
    const std::vector<int>& indices() const { return indices_; }
    bool hasUV2() const { return hasUV2_; }

   private:
    int addCore(const engine::Vec3& p, engine::Vec2 uv);

    std::vector<engine::Vec3> positions_;
    std::vector<int> indices_;
    std::vector<engine::Vec2> uvs_;
    std::vector<engine::Vec2> uv2_;
    bool hasUV2_ = false;
    std::vector<engine::Vec4> tangents_;
    std::vector<engine::Vec3> normals_;
};

}  // namespace game
