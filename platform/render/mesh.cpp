/*
 * Stores mesh data behind setters that raise generation_, the number by which cached results
 * derived from the mesh are found stale. Vertices come first, since setTriangles() checks its
 * indices against them, and normals and bounds are computed only on request, from the data present
 * then. tileCache() hands out per-submesh entries that a renderer fills, and warnOnce() keeps a
 * repeated warning to one per generation; both work on mutable state, so a const mesh can be
 * drawn.
 */
#include "platform/render/mesh.h"

#include <cmath>

#include "platform/base/log.h"

namespace engine {
namespace {
int64_t gNextMeshId = 1;
}

// Ids count up and are not reused, so a new mesh is told apart from a freed one even when both sit
// at generation 1.
Mesh::Mesh() : instanceId_(gNextMeshId++), submeshes_(1) {}

std::shared_ptr<Mesh> Mesh::create(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

std::shared_ptr<Mesh> Mesh::copy(const Mesh& o) {
    // Starting from a new mesh gives the copy its own id and generation 1; the bounds are copied,
    // not computed again.
    auto m = std::make_shared<Mesh>();
    m->name = o.name;
    m->vertices_ = o.vertices_;
    m->uv_ = o.uv_;
    m->uv2_ = o.uv2_;
    m->colors_ = o.colors_;
    m->normals_ = o.normals_;
    m->tangents_ = o.tangents_;
    m->submeshes_ = o.submeshes_;
    m->bounds_ = o.bounds_;
    return m;
}

// bounds_ and the stored triangles stay as they were; call recalculateBounds() or setBounds()
// after moving vertices.
void Mesh::setVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    ++generation_;
}
void Mesh::setUv(std::vector<Vec2> v) {
    uv_ = std::move(v);
    ++generation_;
}
void Mesh::setUv2(std::vector<Vec2> v) {
    uv2_ = std::move(v);
    ++generation_;
}
void Mesh::setColors(std::vector<Color> v) {
    colors_ = std::move(v);
    ++generation_;
}
void Mesh::setNormals(std::vector<Vec3> v) {
    normals_ = std::move(v);
    ++generation_;
}
void Mesh::setTangents(std::vector<Vec4> v) {
    tangents_ = std::move(v);
    ++generation_;
}

void Mesh::setSubMeshCount(int n) {
    submeshes_.resize(static_cast<size_t>(n < 1 ? 1 : n));
    ++generation_;
}

bool Mesh::setTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        log::error("mesh '" + name + "': setTriangles for submesh " + std::to_string(submesh) + " of " +
                   std::to_string(subMeshCount()) + "; unchanged");
        return false;
    }
    if (indices.size() % 3 != 0) {
        log::error("mesh '" + name + "': setTriangles with " + std::to_string(indices.size()) +
                   " indices (not whole triangles); submesh " + std::to_string(submesh) + " unchanged");
        return false;
    }
    // Tests the whole list before storing it. With no vertices set yet, even index 0 is refused.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            log::error("mesh '" + name + "': triangle index " + std::to_string(i) + " outside " +
                       std::to_string(vertices_.size()) + " vertices; submesh " + std::to_string(submesh) +
                       " unchanged");
            return false;
        }
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    ++generation_;
    return true;
}

const std::vector<int>& Mesh::getTriangles(int submesh) const {
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> n(vertices_.size());
    for (auto& tris : submeshes_)
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            size_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
            // Replacing the vertices with fewer does not recheck stored triangles, so an index may
            // lie outside here.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // The cross product's length is twice the area: the sum weights by area.
            Vec3 f = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f, n[b] += f, n[c] += f;
        }
    // Faces that cancel out or have no area also leave a sum near zero, which has no direction to
    // normalize.
    for (auto& v : n) v = v.length() > 1e-12f ? v.normalized() : Vec3{0, 0, 1};
    normals_ = std::move(n);
    ++generation_;
}

void Mesh::recalculateBounds() {
    Bounds b;
    bool first = true;
    for (auto& v : vertices_) {
        if (!isFinite(v)) continue;
        if (first) {
            b = {v, {}};
            first = false;
        } else {
            b.grow(v);
        }
    }
    bounds_ = b;
    ++generation_;
}

void Mesh::setBounds(const Bounds& b) {
    bounds_ = b;
    ++generation_;
}

void Mesh::clear() {
    vertices_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    normals_.clear();
    tangents_.clear();
    submeshes_.assign(1, {});
    bounds_ = {};
    ++generation_;
}

TileCache& Mesh::tileCache(int submesh, const TileParams& params) const {
    ++useClock_;
    TileCache* oldest = nullptr;
    int sameSubmesh = 0;
    for (auto& c : caches_) {
        if (c->submesh != submesh) continue;
        if (c->params == params) {
            c->lastUse = useClock_;
            return *c;
        }
        ++sameSubmesh;
        if (!oldest || c->lastUse < oldest->lastUse) oldest = c.get();
    }
    // A few settings per submesh are kept (renderers sharing the mesh); past that the least recently used
    // entry is rebuilt, so a material whose offset changes every frame does not grow the list.
    TileCache* c = nullptr;
    // With the limit of 4, a fifth setting takes over the entry with the smallest lastUse. A
    // reference returned earlier may then describe other parameters, so use it before asking
    // again.
    if (sameSubmesh >= kCachesPerSubmesh) {
        c = oldest;
    } else {
        c = caches_.emplace_back(std::make_unique<TileCache>()).get();
    }
    c->submesh = submesh;
    c->params = params;
    // Generations start at 1, so 0 matches no mesh state and makes the caller rebuild the entry.
    c->generation = 0;
    c->preparedGeneration = 0;
    c->lastUse = useClock_;
    return *c;
}

// Only claims the bit; the caller writes the message. Test the condition before calling, or the
// bit is spent with nothing logged.
bool Mesh::warnOnce(uint32_t bit) const {
    if (warnedGeneration_ != generation_) {
        warnedGeneration_ = generation_;
        warnedBits_ = 0;
    }
    if (warnedBits_ & bit) return false;
    warnedBits_ |= bit;
    return true;
}

}  // namespace engine
