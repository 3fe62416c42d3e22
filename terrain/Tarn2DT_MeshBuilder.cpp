/*
 * Gathers vertices and triangle indices in plain arrays and copies them into an engine mesh in one
 * go. Vertices come first, because AddFace stores the numbers that AddVertex returned and does not
 * check them. Extrude and RemoveFaces then rework the stored data, while WriteToMesh and
 * CheckValues only read it. Entry i of positions and uvs describes vertex i, and the indices are
 * read three at a time as triangles.
 */
#include "terrain/Tarn2DT_MeshBuilder.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// std::vector::clear keeps the capacity, so a builder that is filled again reuses its memory.
void Tarn2DT_MeshBuilder::Clear() {
    positions_.clear();
    indices_.clear();
    uvs_.clear();
}

// Every AddVertex overload ends here, which keeps a position and its uv under the same number. The
// result is the new vertex's index: the first vertex after Clear gets 0.
int Tarn2DT_MeshBuilder::addCore(const Vec3& p, Vec2 uv) {
    positions_.push_back(p);
    uvs_.push_back(uv);
    if (hasUV2_) uv2_.push_back({});
    if (!normals_.empty()) normals_.push_back({0, 0, 1});
    if (!tangents_.empty()) tangents_.push_back({1, 0, 0, 1});
    return static_cast<int>(positions_.size()) - 1;
}

int Tarn2DT_MeshBuilder::AddVertex(float x, float y, float z, float u, float v) {
    return addCore({x, y, z}, {u, v});
}
int Tarn2DT_MeshBuilder::AddVertex(const Vec3& p) { return addCore(p, {}); }
int Tarn2DT_MeshBuilder::AddVertex(Vec2 p, float z, Vec2 uv) { return addCore({p.x, p.y, z}, uv); }

void Tarn2DT_MeshBuilder::AddFace(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Both triangles share the diagonal a-c and have the same winding. The corners 0, 1, 2, 3 are
// stored as 2, 1, 0 and 3, 2, 0, so reversing the argument order flips the side the quad faces.
void Tarn2DT_MeshBuilder::AddFace(int a, int b, int c, int d) {
    AddFace(c, b, a);
    AddFace(d, c, a);
}

std::vector<int> Tarn2DT_MeshBuilder::GetIndices(int start) const {
    if (start < 0) start = 0;
    // A start at or past the end gives an empty list, so a caller can ask for what was added since
    // an earlier count even if nothing was.
    if (static_cast<size_t>(start) >= indices_.size()) return {};
    return {indices_.begin() + start, indices_.end()};
}

void Tarn2DT_MeshBuilder::Extrude(float depth, bool inverted) {
    int n = VertCount();
    // The index count is taken before any face is added, so the loop that mirrors the faces stops
    // at the original triangles and does not process its own output.
    size_t m = indices_.size();
    if (n == 0) return;
    // A vector must not insert a range of itself, so the uvs are duplicated through a copy.
    std::vector<Vec2> uvCopy = uvs_;
    uvs_.insert(uvs_.end(), uvCopy.begin(), uvCopy.end());
    if (hasUV2_) {
        std::vector<Vec2> copy = uv2_;
        uv2_.insert(uv2_.end(), copy.begin(), copy.end());
    }
    positions_.reserve(static_cast<size_t>(n) * 2);
    // The originals move to the front at -depth/2 and the copies land depth behind them. With
    // depth 4, a vertex at z 0 becomes one at -2 and one at +2, and the copy of vertex i is i + n.
    for (int i = 0; i < n; ++i) positions_[static_cast<size_t>(i)].z -= depth / 2;
    for (int i = 0; i < n; ++i) {
        Vec3 p = positions_[static_cast<size_t>(i)];
        p.z += depth;
        positions_.push_back(p);
    }
    if (!normals_.empty()) normals_.resize(positions_.size(), {0, 0, 1});
    if (!tangents_.empty()) tangents_.resize(positions_.size(), {1, 0, 0, 1});
    // The back side reuses each front triangle with its corners reversed, so that it faces the
    // other way.
    for (size_t t = 0; t + 2 < m; t += 3) AddFace(indices_[t + 2] + n, indices_[t + 1] + n, indices_[t] + n);
    // One quad joins each pair of neighbouring vertices to their copies. This relies on the
    // vertices having been added in outline order.
    for (int i = 0; i + 1 < n; ++i) {
        if (inverted)
            AddFace(i, i + n, i + n + 1, i + 1);
        else
            AddFace(i + 1, i + n + 1, i + n, i);
    }
    // This quad closes the ring from the last vertex back to vertex 0. With n = 4 it uses 0, 4, 7
    // and 3.
    if (inverted)
        AddFace(n - 1, 2 * n - 1, n, 0);
    else
        AddFace(0, n, 2 * n - 1, n - 1);
}

void Tarn2DT_MeshBuilder::RemoveFaces(const Vec3& direction, float degrees) {
    size_t i = 0;
    while (i + 2 < indices_.size()) {
        const Vec3& a = positions_[static_cast<size_t>(indices_[i])];
        const Vec3& b = positions_[static_cast<size_t>(indices_[i + 1])];
        const Vec3& c = positions_[static_cast<size_t>(indices_[i + 2])];
        Vec3 normal = engine::cross(b - a, c - a).normalized();
        // After an erase, the next triangle has moved to position i, so i advances only when a
        // triangle is kept. The vertices stay, and the remaining indices remain valid.
        if (engine::angle(normal, direction) < degrees)
            indices_.erase(indices_.begin() + static_cast<std::ptrdiff_t>(i),
                           indices_.begin() + static_cast<std::ptrdiff_t>(i + 3));
        else
            i += 3;
    }
}

void Tarn2DT_MeshBuilder::WriteToMesh(engine::Mesh& mesh, bool createTangents) const {
    mesh.clear();
    mesh.setVertices(positions_);
    mesh.setUv(uvs_);
    if (hasUV2_) mesh.setUv2(uv2_);
    mesh.setTriangles(indices_, 0);
    mesh.setNormals(normals_);
    mesh.setTangents({});
    // Must come after the vertices and triangles are set, and before the tangent step below, which
    // reads the normals back from the mesh.
    if (normals_.empty()) mesh.recalculateNormals();
    if (createTangents && tangents_.empty()) {
        size_t n = positions_.size();
        std::vector<Vec3> tan1(n), tan2(n);
        for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
            auto i1 = static_cast<size_t>(indices_[t]), i2 = static_cast<size_t>(indices_[t + 1]),
                 i3 = static_cast<size_t>(indices_[t + 2]);
            Vec3 x1 = positions_[i2] - positions_[i1], x2 = positions_[i3] - positions_[i1];
            Vec2 s = uvs_[i2] - uvs_[i1], tt = uvs_[i3] - uvs_[i1];
            // Twice the signed area of the triangle in uv space. For uv edges (1, 0) and (0, 1) it
            // is 1, and sdir and tdir are then simply the edges x1 and x2.
            float area = s.x * tt.y - tt.x * s.y;
            if (area == 0 || !std::isfinite(area)) continue;  // no texture direction to follow
            float r = 1.f / area;
            Vec3 sdir = (x1 * tt.y - x2 * s.y) * r;
            Vec3 tdir = (x2 * s.x - x1 * tt.x) * r;
            for (size_t k : {i1, i2, i3}) {
                // Summing over the triangles blends the directions at a vertex that several of
                // them share.
                tan1[k] += sdir;
                tan2[k] += tdir;
            }
        }
        const std::vector<Vec3>& normals = mesh.normals();
        std::vector<Vec4> tangents(n);
        for (size_t i = 0; i < n; ++i) {
            Vec3 nrm = i < normals.size() ? normals[i] : Vec3{0, 0, 1};
            // Removes the part of the summed direction that lies along the normal, leaving a
            // tangent at right angles to it. The w below is -1 where the uv mapping is mirrored.
            Vec3 t = (tan1[i] - nrm * engine::dot(nrm, tan1[i])).normalized();
            float w = engine::dot(engine::cross(nrm, t), tan2[i]) < 0 ? -1.f : 1.f;
            tangents[i] = {t.x, t.y, t.z, w};
        }
        mesh.setTangents(std::move(tangents));
    }
    mesh.recalculateBounds();
}

// Existing vertices get a default second uv, and addCore adds one for each later vertex. A
// repeated call resets them all.
void Tarn2DT_MeshBuilder::AddUV2() {
    hasUV2_ = true;
    uv2_.assign(positions_.size(), {});
}

int Tarn2DT_MeshBuilder::CheckValues() const {
    int bad = 0;
    auto report = [&](size_t i, const char* what, float v) {
        if (std::isfinite(v)) return;
        // Counts components, not vertices: a vertex with a NaN x and a NaN y adds two.
        ++bad;
        engine::log::error("terrain mesh: vertex " + std::to_string(i) + " has a bad " + what +
                           " component (" + std::to_string(v) + ")");
    };
    for (size_t i = 0; i < positions_.size(); ++i) {
        // A sum of finite values is finite unless it overflows; only then is each value looked at.
        float sum = positions_[i].x + positions_[i].y + positions_[i].z;
        if (i < uvs_.size()) sum += uvs_[i].x + uvs_[i].y;
        if (std::isfinite(sum) && i >= normals_.size() && i >= tangents_.size()) continue;
        report(i, "position", positions_[i].x);
        report(i, "position", positions_[i].y);
        report(i, "position", positions_[i].z);
        if (i < uvs_.size()) {
            report(i, "uv", uvs_[i].x);
            report(i, "uv", uvs_[i].y);
        }
        if (i < normals_.size()) {
            report(i, "normal", normals_[i].x);
            report(i, "normal", normals_[i].y);
            report(i, "normal", normals_[i].z);
        }
        if (i < tangents_.size()) {
            report(i, "tangent", tangents_[i].x);
            report(i, "tangent", tangents_[i].y);
            report(i, "tangent", tangents_[i].z);
            report(i, "tangent", tangents_[i].w);
        }
    }
    return bad;
}

}  // namespace game
