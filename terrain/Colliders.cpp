/*
 * Turns a terrain path into collision shapes. GetColliderVerts cuts the path into pieces, leaving
 * out switched-off sides, then smooths, offsets and joins them. RecreateCollider picks who uses
 * the pieces: RecreateFlatCollider makes edge or polygon colliders, RecreateSolidCollider an
 * extruded mesh. Collider components already on the object are reused where possible.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/shape_cleaning.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "terrain/LeanScale.h"
#include "terrain/MeshCollider3D.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_Path.h"

namespace game {

using engine::Vec2;
using Points = Tarn2DT_PathTerrain::Points;

namespace {

bool sideOn(const Tarn2DT_PathTerrain& t, EdgeDirection d) {
    switch (d) {
        case EdgeDirection::Top:
            return t.collidersTop;
        case EdgeDirection::Left:
            return t.collidersLeft;
        case EdgeDirection::Right:
            return t.collidersRight;
        case EdgeDirection::Bottom:
            return t.collidersBottom;
        default:
            // A run marked None is kept whatever the four side flags say.
            return true;
    }
}

// Whether a closed path encloses any area, relative to its size.
bool hasArea(const Points& path) {
    if (path.size() < 3) return false;
    double area = 0, minX = path[0].x, maxX = minX, minY = path[0].y, maxY = minY;
    for (size_t i = 0; i < path.size(); ++i) {
        Vec2 a = path[i], b = path[(i + 1) % path.size()];
        // The cross products add up to twice the signed area, hence the 0.5 and fabs below; the
        // winding does not matter.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        minX = std::min<double>(minX, a.x);
        maxX = std::max<double>(maxX, a.x);
        minY = std::min<double>(minY, a.y);
        maxY = std::max<double>(maxY, a.y);
    }
    double size = std::max(maxX - minX, maxY - minY);
    // The limit grows with the square of the size: a path 10 units wide must enclose more than
    // 0.0001, while the fixed 1e-8 covers tiny paths.
    return std::fabs(area) * 0.5 > 1e-6 * size * size && std::fabs(area) * 0.5 > 1e-8;
}

void applyShared(engine::Collider& c, const Tarn2DT_PathTerrain& t) {
    // Each setter is called only on a difference, so an unchanged collider is not touched on a
    // rebuild.
    if (c.isTrigger() != t.isTrigger) c.setTrigger(t.isTrigger);
    if (!(c.material() == t.physicsMaterial2D)) c.setMaterial(t.physicsMaterial2D);
}

}  // namespace

std::string Tarn2DT_PathTerrain::GetColliderMeshName() const {
    return "Tarn2DT_PathCollider_" + std::to_string(object().instanceId());
}

void Tarn2DT_PathTerrain::RecreateCollider() {
    // With createCollider off, colliders that already exist stay as they are; emptyColliders is
    // the method that clears them.
    if (!createCollider) return;
    if (create3DCollider)
        RecreateSolidCollider();
    else
        RecreateFlatCollider();
}

// The polygon and mesh components are kept and only emptied. Edge colliders are removed outright,
// since RecreateFlatCollider adds as many as it has pieces.
void Tarn2DT_PathTerrain::emptyColliders() {
    if (auto* poly = object().get<engine::PolygonCollider>()) poly->setPathCount(0);
    for (auto* edge : object().getAll<engine::EdgeCollider>()) engine::World::current().destroyNow(edge);
    if (auto* solid = object().get<MeshCollider3D>())
        if (solid->mesh) solid->mesh->clear();
}

std::vector<Points> Tarn2DT_PathTerrain::GetColliderVerts() {
    Tarn2D_Path* path = GetPath();
    if (!path) return {};
    Points points = path->pathVerts;
    // A skirt is closed down to fillY so it can collide as a solid: ground from (0,5) to (10,5)
    // with fillY 0 becomes (0,5), (10,5), (10,0), (0,0), (0,5).
    if ((fill == FillKind::Skirt || fill == FillKind::FillOnlySkirt) && !points.empty()) {
        Vec2 first = points.front(), last = points.back();
        points.push_back({last.x, fillY});
        points.push_back({first.x, fillY});
        points.push_back(first);
    }
    Tarn2DT_Material fallback;
    ITarn2DTMaterial* material = GetMaterial();
    float distance = outlineSpacing(material ? *material : fallback);
    std::vector<EdgeDirection> dirs;
    std::vector<std::vector<int>> segments = GetSegments(points, dirs);
    std::vector<Points> result;
    Points current;
    for (size_t s = 0; s < segments.size(); ++s) {
        // A switched-off side ends the piece collected so far. With only the right side off, runs
        // of Top, Right, Bottom give two pieces; with all sides on they stay one.
        if (!sideOn(*this, dirs[s])) {
            if (!current.empty()) result.push_back(current);
            current.clear();
            continue;
        }
        Points pts;
        std::vector<float> scales;
        Tarn2D_Path::IndicesToLists(points, vertScales, segments[s], pts, scales);
        // The inputs are copied because the smoothing writes its result back into pts and scales.
        if (smoothPath && pts.size() > 2)
            Tarn2D_Path::SmoothSegment(Points(pts), std::vector<float>(scales), distance, false, pts, scales);
        pts = OffsetColliderVerts(pts, scales, dirs[s]);
        // The corner is set before the run is appended, while the end of the last run and the
        // start of this one are still separate lists.
        if (!current.empty() && sharpCorners) ExtendToCorner(current, pts);
        current.insert(current.end(), pts.begin(), pts.end());
    }
    // A closed path that stays one piece meets itself at the start; open ground keeps its ends.
    if (sharpCorners && path->closed && result.empty()) ExtendToCorner(current, current);
    if (!current.empty()) result.push_back(std::move(current));
    return result;
}

Points Tarn2DT_PathTerrain::OffsetColliderVerts(const Points& points, const std::vector<float>& scales,
                                                EdgeDirection direction) {
    Points out = points;
    int d = static_cast<int>(direction);
    // Directions outside 0 to 3, such as None (100), use slot 0, the Top offset.
    float offset = surfaceOffset[static_cast<size_t>(d >= 0 && d <= 3 ? d : 0)];
    // Walks backwards so that, with FillKind::None, the appended points come out in reverse.
    // Points 0, 1, 2 become 0, 1, 2 on one side, then 2, 1, 0 on the other, which is a ring around
    // the line. Going forwards would make the outline cross itself.
    for (int a = static_cast<int>(points.size()) - 1; a >= 0; --a) {
        // Normals come from the points as given, not from the ones already moved or appended.
        Vec2 n = smoothPath ? Tarn2D_Path::HermiteGetNormal(points, a, 0, false)
                            : Tarn2D_Path::GetNormal(points, a, false);
        float g = static_cast<size_t>(a) < scales.size() ? scales[static_cast<size_t>(a)] : 1.f;
        if (!smoothPath) g *= leanScale(n, -Tarn2D_Path::GetSegmentNormal(a, points, false));
        Vec2 p = points[static_cast<size_t>(a)];
        if (fill == FillKind::None) {
            out.push_back(p + n * surfaceOffset[0] * g);
            // The point's own slot takes the side against the normal with surfaceOffset[3]; the
            // appended copy takes the side along it with surfaceOffset[0].
            out[static_cast<size_t>(a)] = p - n * surfaceOffset[3] * g;
        } else {
            out[static_cast<size_t>(a)] = p - n * offset * g;
        }
    }
    return out;
}

void Tarn2DT_PathTerrain::ExtendToCorner(Points& a, Points& b) {
    if (a.size() < 2 || b.size() < 2) return;
    // All four points are copied before anything is written, because a and b are the same list
    // when a closed path meets itself.
    Vec2 a1 = a[a.size() - 2], a2 = a.back(), b1 = b[0], b2 = b[1];
    // Parallel lines have no corner to meet in.
    Vec2 da = a2 - a1, db = b2 - b1;
    if (engine::cross(da, db) == 0) return;
    Vec2 hit = Tarn2D_Path::LineIntersectionPoint(a1, a2, b1, b2);
    // Squared distances spare the roots. With sharpCornerDistance 2, a corner 1.5 away is taken as
    // it is (2.25 <= 4), while one 3 away (9 > 4) is only approached with a limit of 2. Each end
    // is judged alone, so a long spike is cut off.
    float distA = (hit - a2).sqrLength(), distB = (hit - b1).sqrLength();
    float d = sharpCornerDistance;
    a.back() = distA <= d * d ? hit : engine::stepTowards(a2, hit, d);
    b[0] = distB <= d * d ? hit : engine::stepTowards(b1, hit, d);
}

Points Tarn2DT_PathTerrain::ThickenStrip(Points points, float thickness) {
    // Normals are read from this copy, as points grows during the loop. The appended side runs
    // backwards, which closes the strip into a ring.
    Points original = points;
    for (int a = static_cast<int>(original.size()) - 1; a >= 0; --a)
        points.push_back(original[static_cast<size_t>(a)] +
                         Tarn2D_Path::GetNormal(original, a, false) * thickness);
    return points;
}

void Tarn2DT_PathTerrain::RecreateFlatCollider() {
    std::vector<Points> pieces = GetColliderVerts();
    bool allSides = collidersTop && collidersBottom && collidersLeft && collidersRight;
    engine::SceneObject& o = object();
    if (useEdgeCollider) {
        std::vector<engine::EdgeCollider*> edges = o.getAll<engine::EdgeCollider>();
        // Surplus colliders go from the front: with 5 colliders and 3 pieces, the first 2 are
        // destroyed and the last 3 are refilled. Missing ones are added after that, so piece i
        // always has a collider i.
        size_t drop = edges.size() > pieces.size() ? edges.size() - pieces.size() : 0;
        for (size_t i = 0; i < drop; ++i) engine::World::current().destroyNow(edges[i]);
        edges.erase(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(drop));
        while (edges.size() < pieces.size()) edges.push_back(o.add<engine::EdgeCollider>());
        for (size_t i = 0; i < pieces.size(); ++i) {
            engine::phys::CleanReport ours;
            engine::phys::cleanOpenPath(pieces[i], ours);
            edges[i]->setPoints(pieces[i]);
            applyShared(*edges[i], *this);
        }
        return;
    }
    auto* poly = o.get<engine::PolygonCollider>();
    if (!poly) poly = o.add<engine::PolygonCollider>();
    std::vector<Points> paths;
    // Separate pieces, or a path with a side missing, are open lines and have no inside, so each
    // is thickened into a ring of its own. Only a single piece with all sides on serves as the
    // outline directly.
    if (!allSides || pieces.size() >= 2) {
        for (const Points& piece : pieces) paths.push_back(ThickenStrip(piece, colliderThickness));
    } else if (fill == FillKind::InvertedClosed) {
        if (!pieces.empty() && !pieces[0].empty()) {
            engine::Rect r = Tarn2D_Path::GetBounds(pieces[0]);
            // A border of (0, 0) means the outline's own size: an outline from x 0 to 4 gets a
            // rectangle from -4 to 8. If just one component is set, the other stays 0.
            Vec2 b = invertFillBorder;
            // Grown by its own size: the height of a bounds rectangle is not positive.
            if (b.x == 0 && b.y == 0) b = {r.width, std::fabs(r.height)};
            paths.push_back(pieces[0]);
            paths.push_back({{r.xMin() - b.x, r.yMax() - b.y},
                             {r.xMax() + b.x, r.yMax() - b.y},
                             {r.xMax() + b.x, r.yMin() + b.y},
                             {r.xMin() - b.x, r.yMin() + b.y}});
        }
    } else if (!pieces.empty() && !pieces[0].empty()) {
        paths.push_back(pieces[0]);
    }
    // A path without area (a line ring with no offsets folds onto itself) makes no solid; drop it.
    for (size_t i = 0; i < paths.size();) {
        // The index moves on only when a path is kept, since erasing shifts the next one into its
        // place. The logged number therefore counts the paths still in the list: if the first two
        // are dropped, both are logged as 0.
        if (hasArea(paths[i])) {
            ++i;
            continue;
        }
        engine::log::warning("terrain " + o.name() + ": collider path " + std::to_string(i) +
                             " has no area and was dropped");
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The strips repeat corner points and run straight for long stretches: cleaned here, quietly, so the
    // physics layer's own check reports only what a level's points bring.
    for (size_t i = 0; i < paths.size();) {
        engine::phys::CleanReport ours;
        if (engine::phys::cleanLoop(paths[i], ours))
            ++i;
        else
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Called even when no path is left, so an outline from an earlier build does not stay behind.
    poly->setPaths(std::move(paths));
    applyShared(*poly, *this);
}

void Tarn2DT_PathTerrain::RecreateSolidCollider() {
    std::vector<Points> pieces = GetColliderVerts();
    Tarn2D_Path* path = GetPath();
    Tarn2DT_MeshBuilder b;
    size_t replace = pieces.empty() ? 0 : pieces.size() - 1;
    for (Points& piece : pieces) {
        if (path && path->closed && replace < piece.size()) piece[replace] = piece[0];
        for (Vec2 p : piece) b.AddVertex(p, 0, {0, 0});
    }
    // The pieces have added only vertices up to this point, so sides can be removed by direction
    // only after the extrusion.
    b.Extrude(depth, fill == FillKind::InvertedClosed);
    if (!collidersTop) b.RemoveFaces({0, 1, 0}, 45);
    if (!collidersLeft) b.RemoveFaces({-1, 0, 0}, 45);
    if (!collidersRight) b.RemoveFaces({1, 0, 0}, 45);
    if (!collidersBottom) b.RemoveFaces({0, -1, 0}, 45);
    auto* solid = object().get<MeshCollider3D>();
    if (!solid) solid = object().add<MeshCollider3D>();
    if (physicsMaterial) solid->material = physicsMaterial;
    solid->isTrigger = isTrigger;
    std::string name = GetColliderMeshName();
    std::shared_ptr<engine::Mesh> mesh = solid->mesh;
    // The name holds this object's instance id. A mesh with another name is left alone and a new
    // one is created, so two terrains do not write into one mesh.
    if (!mesh || mesh->name != name) mesh = engine::Mesh::create(name);
    solid->mesh = nullptr;  // detached while written, so the shape is rebuilt when it comes back
    b.WriteToMesh(*mesh, createTangents);
    solid->mesh = mesh;
}

}  // namespace game
