/*
 * Colours the vertices of the terrain's mesh by the chosen mode: one colour, a gradient across the
 * bounds, a gradient by distance from the path, or the colours held in a snapshot. Each mode fills
 * a list parallel to the vertices, which is set on the mesh at the end. When the gradient or
 * snapshot a mode needs is absent, an error is logged, the mesh's colours are cleared and the
 * final step is skipped.
 */
#include <cmath>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_Path.h"

namespace game {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr const char* kNoGradient =
    "Gradient hasn't been created! Can't use a vertexColorType of gradient unless vertexGradient has been "
    "initialized!";
constexpr const char* kNoSnapshot = "Color save point wasn't marked! Can't restore previous colors!";
}  // namespace

void Tarn2DT_PathTerrain::ApplyVertexColors() {
    std::shared_ptr<engine::Mesh> mesh = GetMesh();
    if (!mesh) return;
    const std::vector<Vec3>& verts = mesh->vertices();
    std::vector<Color> colors;
    switch (vertexColorType) {
        case VertexColorKind::SolidColor:
            colors.assign(verts.size(), vertexColor);
            break;
        case VertexColorKind::Gradient: {
            if (!vertexGradient.present) {
                engine::log::error(kNoGradient);
                mesh->setColors({});
                return;
            }
            const engine::Bounds& b = mesh->bounds();
            Vec2 c{b.center.x, b.center.y};
            // The gradient line runs through the centre at the given angle, m to each side. With
            // extents (3, 4, 0) m is 5; at angle 0 a closest point 2.5 right of the centre is 7.5
            // from the start, and t is 7.5 / 10 = 0.75.
            float m = b.extents.length();
            float a = vertexGradientAngle * engine::math::kPi / 180.f;
            Vec2 start = c + Vec2{std::cos(a + engine::math::kPi), std::sin(a + engine::math::kPi)} * m;
            Vec2 end = c + Vec2{std::cos(a), std::sin(a)} * m;
            colors.reserve(verts.size());
            for (const Vec3& v : verts) {
                Vec2 proj = Tarn2D_Path::GetClosestPointOnLine(start, end, {v.x, v.y}, false);
                // A mesh whose bounds have no size gives m = 0; t is then 0 instead of a division
                // by zero.
                float t = m > 0 ? (proj - start).length() / (2 * m) : 0.f;
                colors.push_back(vertexGradient.gradient.evaluate(t));
            }
            break;
        }
        case VertexColorKind::DistanceGradient: {
            if (!vertexGradient.present) {
                engine::log::error(kNoGradient);
                mesh->setColors({});
                return;
            }
            Tarn2D_Path* path = GetPath();
            // Without a path the list is empty and counts as open; GetDistanceFromPath is still
            // called for every vertex.
            Tarn2D_Path::Points points = path ? path->pathVerts : Tarn2D_Path::Points{};
            bool closed = path && path->closed;
            colors.reserve(verts.size());
            for (const Vec3& v : verts) {
                float d = Tarn2D_Path::GetDistanceFromPath(points, {v.x, v.y}, closed);
                // A distance of 5 with a range of 20 gives t = 0.25, and beyond 20 it stays 1. A
                // range of zero or less makes a hard step: 0 exactly on the path, 1 elsewhere.
                float t = vertexGradientDistance > 0 ? engine::math::clamp01(d / vertexGradientDistance)
                                                     : (d == 0 ? 0.f : 1.f);
                colors.push_back(vertexGradient.gradient.evaluate(t));
            }
            break;
        }
        case VertexColorKind::PreserveVertColor:
            if (!snapshot_) {
                engine::log::error(kNoSnapshot);
                mesh->setColors({});
                return;
            }
            // No matrix is passed, so the snapshot's points must be in the mesh's own space.
            colors = snapshot_->GetColors(verts);
            break;
        // An unlisted value leaves the mesh's present colours as they are, unlike the error cases
        // above, which clear them.
        default:
            return;
    }
    mesh->setColors(std::move(colors));
}

}  // namespace game
