/*
 * Turns a 2D path and a terrain material into a renderable mesh and keeps the colliders in step
 * with it. Build is the centre: it repairs the inputs, fills builder_ with edge triangles and then
 * fill triangles, writes the mesh, and splits it into one sub-mesh per material. The point methods
 * edit the path together with three per-point lists (direction, cuts, scale), which MatchOverrides
 * brings back to the path's length. Point edits do not rebuild by themselves, so a Build call has
 * to follow them.
 */
#include "terrain/Tarn2DT_PathTerrain.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "terrain/BoxCollider3D.h"
#include "terrain/MeshCollider3D.h"
#include "terrain/Tarn2D_Path.h"

namespace game {

using engine::Vec2;

// Registers the settings under fixed names. Working state such as builder_, snapshot_, edgeSize_,
// path_ and currentMaterial_ is left out, because lookups and builds fill it again.
void Tarn2DT_PathTerrain::declareFields(engine::Fields<Tarn2DT_PathTerrain>& f) {
    using T = Tarn2DT_PathTerrain;
    f("fill", &T::fill);
    f("fillY", &T::fillY);
    f("fillZ", &T::fillZ);
    f("invertFillBorder", &T::invertFillBorder);
    f("splitCorners", &T::splitCorners);
    f("smoothPath", &T::smoothPath);
    f("splitCount", &T::splitCount);
    f("splitDist", &T::splitDist);
    f("splitMiddle", &T::splitMiddle);
    f("pixelsPerUnit", &T::pixelsPerUnit);
    f("vertexColorType", &T::vertexColorType);
    f("vertexColor", &T::vertexColor);
    f("vertexGradient", &T::vertexGradient);
    f("vertexGradientAngle", &T::vertexGradientAngle);
    f("vertexGradientDistance", &T::vertexGradientDistance);
    f("createTangents", &T::createTangents);
    f("randomByWorldCoordinates", &T::randomByWorldCoordinates);
    f("uvOffset", &T::uvOffset);
    f("slantAmount", &T::slantAmount);
    f("fillSplit", &T::fillSplit);
    f("fillSplitDistance", &T::fillSplitDistance);
    f("createCollider", &T::createCollider);
    f("create3DCollider", &T::create3DCollider);
    f("usedByEffector", &T::usedByEffector);
    f("useEdgeCollider", &T::useEdgeCollider);
    f("isTrigger", &T::isTrigger);
    f("depth", &T::depth);
    f("smoothSphereCollisions", &T::smoothSphereCollisions);
    f("sharpCorners", &T::sharpCorners);
    f("sharpCornerDistance", &T::sharpCornerDistance);
    f("surfaceOffset", &T::surfaceOffset);
    f("physicsMaterial", &T::physicsMaterial);
    f("physicsMaterial2D", &T::physicsMaterial2D);
    f("collidersLeft", &T::collidersLeft);
    f("collidersRight", &T::collidersRight);
    f("collidersTop", &T::collidersTop);
    f("collidersBottom", &T::collidersBottom);
    f("colliderThickness", &T::colliderThickness);
    f("directionOverrides", &T::directionOverrides);
    f("cutOverrides", &T::cutOverrides);
    f("vertScales", &T::vertScales);
    f("terrainMaterial", &T::terrainMaterial);
    f("terrainMaterialInterface", &T::terrainMaterialInterface);
}

namespace {

// Both warnings about a bad pixelsPerUnit spell out this number in their text, so they have to
// change along with it.
constexpr float kDefaultPixelsPerUnit = 64;

// Accepts any collider, including the box that the painter hook adds. It decides whether a first
// collider has to be made.
bool hasCollider(const engine::SceneObject& o) {
    return o.get<engine::Collider>() || o.get<MeshCollider3D>() || o.get<BoxCollider3D>();
}

// Leaves out the box collider, so a terrain that carries only the painter's box does not get its
// colliders recreated by Build.
bool hasTerrainCollider(const engine::SceneObject& o) {
    return o.get<MeshCollider3D>() || o.get<engine::PolygonCollider>() || o.get<engine::EdgeCollider>();
}

}  // namespace

void Tarn2DT_PathTerrain::onCreate() {
    // Written as !(x > 0) so that NaN is caught as well; infinity needs the separate test. Build
    // repeats the check, because the field is public and can change after creation.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        engine::log::warning("terrain " + object().name() + ": pixelsPerUnit " +
                             std::to_string(pixelsPerUnit) + " is not positive; using 64");
        pixelsPerUnit = kDefaultPixelsPerUnit;
    }
    // Scene files hold no meshes: a terrain that comes without one builds it now.
    engine::MeshHolder* holder = GetMeshFilter();
    Tarn2D_Path* path = GetPath();
    if (GetMaterial() && path && path->Count() >= 2 &&
        (!holder || !holder->mesh || holder->mesh->vertices().empty()))
        Build(true);
    // Build only refreshes a terrain collider that already exists, so the first one is made here,
    // after the mesh step.
    if (createCollider && !hasCollider(object())) RecreateCollider();
    for (engine::Camera* cam : engine::World::current().findAll<engine::Camera>())
        cam->transparencySortMode = engine::TransparencySortMode::Orthographic;
}

ITarn2DTMaterial* Tarn2DT_PathTerrain::GetMaterial() const {
    if (Tarn2DT_Material* m = terrainMaterialInterface.get()) return m;
    return terrainMaterial.get();
}

// terrainMaterial is left as it was, so passing an empty reference makes GetMaterial fall back to
// it.
void Tarn2DT_PathTerrain::SetMaterial(engine::AssetRef<Tarn2DT_Material> material, bool force, bool rebuild) {
    terrainMaterialInterface = std::move(material);
    applyMaterial(GetMaterial(), force, rebuild);
}

void Tarn2DT_PathTerrain::SetMaterial(Tarn2DT_TerrainMaterial* material, bool force, bool rebuild) {
    terrainMaterial = material;
    // GetMaterial prefers the interface reference, so one left set would hide the material just
    // assigned.
    terrainMaterialInterface.reset();
    applyMaterial(GetMaterial(), force, rebuild);
}

engine::MeshRenderer* Tarn2DT_PathTerrain::renderer() {
    engine::MeshRenderer* r = object().get<engine::MeshRenderer>();
    return r ? r : object().add<engine::MeshRenderer>();
}

void Tarn2DT_PathTerrain::applyMaterial(ITarn2DTMaterial* material, bool force, bool rebuild) {
    // Without force, setting the same material again does nothing at all, and the rebuild is
    // skipped too. A material whose contents were edited in place therefore needs force.
    if (material == currentMaterial_ && !force) return;
    currentMaterial_ = material;
    if (material) {
        auto& list = renderer()->materials;
        // The fill material goes in slot 0 and the edge material in slot 1, the same order as the
        // sub-meshes in Build. Build sets the list again once it knows which triangles exist.
        switch (fill) {
            case FillKind::Closed:
            case FillKind::Skirt:
            case FillKind::InvertedClosed:
                list = {material->fillMaterial(), material->edgeMaterial()};
                break;
            case FillKind::FillOnlyClosed:
            case FillKind::FillOnlySkirt:
                list = {material->fillMaterial()};
                break;
            default:
                list = {material->edgeMaterial()};
                break;
        }
        auto edge = material->edgeMaterial();
        // The size of the edge texture in world units: 256 pixels at 64 per unit give 4. Without a
        // texture the previous size stays. The test on pixelsPerUnit matters because SetMaterial
        // can get here before Build has repaired the value.
        if (edge && edge->mainTexture && pixelsPerUnit > 0)
            edgeSize_ = {static_cast<float>(edge->mainTexture->width()) / pixelsPerUnit,
                         static_cast<float>(edge->mainTexture->height()) / pixelsPerUnit};
    }
    if (rebuild) Build(true);
}

// The component is looked up again whenever the cached reference yields null. The result can still
// be null if the object has no path.
Tarn2D_Path* Tarn2DT_PathTerrain::GetPath() {
    if (Tarn2D_Path* p = path_.get()) return p;
    Tarn2D_Path* p = object().get<Tarn2D_Path>();
    path_ = p;
    return p;
}

engine::MeshHolder* Tarn2DT_PathTerrain::GetMeshFilter() const { return object().get<engine::MeshHolder>(); }

std::shared_ptr<engine::Mesh> Tarn2DT_PathTerrain::GetMesh() const {
    engine::MeshHolder* h = GetMeshFilter();
    return h ? h->mesh : nullptr;
}

std::string Tarn2DT_PathTerrain::GetMeshName() const {
    return object().name() + std::to_string(object().instanceId()) + "-Mesh";
}

// A partial build (fullBuild false) skips tangents and keeps the colour snapshot for the next
// build. Any std::exception thrown on the way is logged and not passed on, and the object keeps
// whatever had been changed up to that point.
void Tarn2DT_PathTerrain::Build(bool fullBuild) {
    try {
        ITarn2DTMaterial* material = GetMaterial();
        if (!material) {
            engine::log::warning("Cannot create terrain without a Terrain Material!");
            return;
        }
        if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
            engine::log::warning("terrain " + object().name() + ": pixelsPerUnit " +
                                 std::to_string(pixelsPerUnit) + " is not positive; using 64");
            pixelsPerUnit = kDefaultPixelsPerUnit;
        }
        Tarn2D_Path* path = GetPath();
        // Bad points go first, because dropping them can leave fewer than two and because
        // MatchOverrides below sizes its lists by the remaining count.
        if (path) path->DropBadPoints();
        if (!path || path->Count() < 2) {
            // Fewer than two points make no outline, so the old shape is emptied while the mesh
            // object itself stays in place.
            if (auto mesh = GetMesh()) mesh->clear();
            // Colliders are this terrain's only when it makes them.
            if (createCollider) emptyColliders();
            return;
        }
        // Has to happen before WriteToMesh clears the mesh that holds the colours. An existing
        // snapshot is kept, so a run of partial builds keeps working from the colours found at its
        // start.
        if (vertexColorType == VertexColorKind::PreserveVertColor && !snapshot_)
            snapshot_ = std::make_unique<VertexColorSnapshot>(GetMesh().get());
        MatchOverrides();
        // Forced, because fill or pixelsPerUnit may have changed under the same material. Rebuild
        // must be false here, or applyMaterial would call Build again without end.
        applyMaterial(material, true, false);
        builder_.Clear();
        // Edges go in before the fill, so the index list can be cut in two by length: with 12 edge
        // indices, the fill starts at position 12. Adding the fill first would swap the two
        // groups.
        if (fill != FillKind::FillOnlyClosed && fill != FillKind::FillOnlySkirt) AddEdges();
        std::vector<int> edgeIndices = builder_.GetIndices(0);
        if (material->fillMaterial()) {
            if (fill == FillKind::Skirt || fill == FillKind::FillOnlySkirt)
                AddFill(true, fullBuild);
            else if (fill == FillKind::Closed || fill == FillKind::InvertedClosed ||
                     fill == FillKind::FillOnlyClosed)
                AddFill(false, fullBuild);
        }
        std::vector<int> fillIndices = builder_.GetIndices(static_cast<int>(edgeIndices.size()));

        engine::MeshHolder* holder = GetMeshFilter();
        if (!holder) holder = object().add<engine::MeshHolder>();
        std::string name = GetMeshName();
        // The name contains the instance id, so an object whose holder still points at another
        // object's mesh gets a new one and does not overwrite the other. Renaming the object also
        // leads to a new mesh.
        if (!holder->mesh || holder->mesh->name != name) holder->mesh = engine::Mesh::create(name);
        engine::Mesh& mesh = *holder->mesh;
        // Puts all triangles into sub-mesh 0, so normals and tangents are worked out over edges
        // and fill together. The split into sub-meshes follows below.
        builder_.WriteToMesh(mesh, createTangents && fullBuild);
        builder_.CheckValues();
        ApplyVertexColors();

        auto& list = renderer()->materials;
        // Material k belongs to sub-mesh k, so the two lists must keep the same order. If only one
        // kind of triangle exists, it moves to slot 0. If there are none, the material list stays
        // as applyMaterial left it.
        if (!edgeIndices.empty() && !fillIndices.empty()) {
            mesh.setSubMeshCount(2);
            mesh.setTriangles(std::move(fillIndices), 0);
            mesh.setTriangles(std::move(edgeIndices), 1);
            list = {material->fillMaterial(), material->edgeMaterial()};
        } else if (!edgeIndices.empty()) {
            mesh.setSubMeshCount(1);
            mesh.setTriangles(std::move(edgeIndices), 0);
            list = {material->edgeMaterial()};
        } else if (!fillIndices.empty()) {
            mesh.setSubMeshCount(1);
            mesh.setTriangles(std::move(fillIndices), 0);
            list = {material->fillMaterial()};
        }
        if (createCollider && hasTerrainCollider(object())) RecreateCollider();
        // Dropped only after ApplyVertexColors has run, so the next build that preserves colours
        // starts from the mesh as it is then.
        if (fullBuild) snapshot_.reset();
    } catch (const std::exception& e) {
        engine::log::error("terrain " + object().name() + ": build failed: " + e.what());
    }
}

void Tarn2DT_PathTerrain::MatchOverrides() {
    size_t count = GetPath() ? static_cast<size_t>(GetPath()->Count()) : 0;
    // Each list loses its own surplus from just before its last entry, so none ends shorter than the path.
    auto trim = [count](auto& list) {
        // For 6 entries and 4 points, k is 2 and entries 3 and 4 go, leaving 0, 1, 2 and 5. An
        // empty path has to return early, since the range to erase would then begin before the
        // list does.
        if (count == 0 || list.size() <= count) return;
        size_t k = list.size() - count;
        auto end = list.end() - 1;
        list.erase(end - static_cast<std::ptrdiff_t>(k), end);
    };
    // Missing entries are added at the end with neutral values: no direction override, no fixed
    // cuts, scale 1.
    if (directionOverrides.size() < count) directionOverrides.resize(count, EdgeDirection::None);
    if (cutOverrides.size() < count) cutOverrides.resize(count);
    if (vertScales.size() < count) vertScales.resize(count, 1.f);
    trim(directionOverrides);
    trim(cutOverrides);
    trim(vertScales);
}

int Tarn2DT_PathTerrain::AddPoint(Vec2 point, int index) {
    Tarn2D_Path* path = GetPath();
    if (!path) path = object().add<Tarn2D_Path>();
    // Run before the insert so that no list is shorter than the path and the same index is valid
    // in all of them.
    MatchOverrides();
    int count = path->Count();
    // The value returned here is the new count, not the position of the point: appending to 3
    // points returns 4, while the point itself has index 3.
    if (index == -1) {
        path->pathVerts.push_back(point);
        directionOverrides.push_back(EdgeDirection::None);
        cutOverrides.emplace_back();
        vertScales.push_back(1);
        return path->Count();
    }
    // Checked before the first insert, so a bad index leaves the points as they were. An index
    // equal to the count is allowed and inserts at the end.
    if (index < 0 || index > count)
        throw std::out_of_range("AddPoint: index " + std::to_string(index) + " outside -1 ... " +
                                std::to_string(count));
    auto at = [index](auto& list) { return list.begin() + index; };
    path->pathVerts.insert(at(path->pathVerts), point);
    directionOverrides.insert(at(directionOverrides), EdgeDirection::None);
    cutOverrides.insert(at(cutOverrides), CutOverrides{});
    vertScales.insert(at(vertScales), 1.f);
    return index;
}

// The point goes between the two ends of the closest segment: segment 1 of a 4-point path gives
// index 2. Segment 3 of that path gives 4, the count, so the point is appended. Without a path, -1
// + 1 equals 0 and AddPoint creates one.
int Tarn2DT_PathTerrain::AddAutoPoint(Vec2 point) {
    Tarn2D_Path* path = GetPath();
    int s = path ? path->GetClosestSeg(point) : -1;
    int count = path ? path->Count() : 0;
    return s + 1 == count ? AddPoint(point, -1) : AddPoint(point, s + 1);
}

void Tarn2DT_PathTerrain::RemovePoint(int index) {
    Tarn2D_Path* path = GetPath();
    int count = path ? path->Count() : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range("RemovePoint: index " + std::to_string(index) + " outside the path of " +
                                std::to_string(count) + " points");
    // Evens out the lists before the erase, so that each has an entry at this index and the same
    // point's settings are removed everywhere.
    MatchOverrides();
    auto at = [index](auto& list) { return list.begin() + index; };
    path->pathVerts.erase(at(path->pathVerts));
    directionOverrides.erase(at(directionOverrides));
    cutOverrides.erase(at(cutOverrides));
    vertScales.erase(at(vertScales));
}

// The lists are cleared by hand because MatchOverrides does not trim for an empty path. The old
// mesh stays visible until the next Build finds too few points and clears it.
void Tarn2DT_PathTerrain::ClearPoints() {
    if (Tarn2D_Path* path = GetPath()) path->pathVerts.clear();
    directionOverrides.clear();
    cutOverrides.clear();
    vertScales.clear();
}

// The indices refer to the path's own points, while GetSegments works on whichever points it is
// given. A missing material or path gives a default description.
Tarn2DT_SegmentDescription Tarn2DT_PathTerrain::GetDescription(const std::vector<int>& indices) {
    ITarn2DTMaterial* material = GetMaterial();
    Tarn2D_Path* path = GetPath();
    if (!material || !path) return {};
    EdgeDirection d = Tarn2D_Path::GetDirection(path->pathVerts, indices, 0, fill == FillKind::InvertedClosed,
                                                path->closed, &directionOverrides);
    return material->GetDescriptor(d);
}

// Fills dirs alongside the returned segments, one direction for each. Whatever dirs held before is
// discarded.
std::vector<std::vector<int>> Tarn2DT_PathTerrain::GetSegments(const Points& points,
                                                               std::vector<EdgeDirection>& dirs) {
    Tarn2D_Path* path = GetPath();
    bool closed = path && path->closed;
    bool invert = fill == FillKind::InvertedClosed;
    // Points beyond the override list (a skirt's ground points) have no override.
    std::vector<EdgeDirection> overrides = directionOverrides;
    if (overrides.size() < points.size()) overrides.resize(points.size(), EdgeDirection::None);
    dirs.clear();
    std::vector<std::vector<int>> segments;
    if (splitCorners) {
        segments = Tarn2D_Path::SplitSegments(points, dirs, &overrides, invert, closed);
    } else {
        // Without corner splitting, all points form one segment that counts as Top: 4 points give
        // 0, 1, 2, 3.
        std::vector<int> all;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) all.push_back(i);
        segments.push_back(std::move(all));
        dirs.push_back(EdgeDirection::Top);
    }
    if (closed) {
        Tarn2D_Path::CloseLoop(points, segments, dirs, splitCorners, invert);
        // Done after CloseLoop, on the segment that is last by then. The override of its first
        // point wins over the direction found: for a last segment of 3, 0 it is the override of
        // point 3. None changes nothing.
        if (!segments.empty() && !segments.back().empty()) {
            auto first = static_cast<size_t>(segments.back().front());
            if (first < overrides.size() && overrides[first] != EdgeDirection::None)
                dirs.back() = overrides[first];
        }
    }
    return segments;
}

// None means that no direction has been settled yet, so it is worked out from the points, which
// are treated as an open path.
EdgeDirection Tarn2DT_PathTerrain::directionOf(const std::vector<int>& segment, EdgeDirection dir,
                                               const Points& points) const {
    if (dir != EdgeDirection::None) return dir;
    return Tarn2D_Path::GetDirection(points, segment, 0, fill == FillKind::InvertedClosed, false);
}

float Tarn2DT_PathTerrain::outlineSpacing(ITarn2DTMaterial& material) const {
    auto edge = material.edgeMaterial();
    float edgeWidth = edge && edge->mainTexture ? static_cast<float>(edge->mainTexture->width()) : 256.f;
    float bodyWidth = material.ToUV(material.GetBody(EdgeDirection::Top, 0)).width;
    // A body with a uv width of 0.25 on a 256 pixel texture at 64 pixels per unit is 1 unit wide;
    // with splitDist 1 and splitCount 4 the spacing is 0.25. The lower limit of 1 avoids dividing
    // by a splitCount of zero.
    return splitDist * bodyWidth * (edgeWidth / pixelsPerUnit) / static_cast<float>(std::max(1, splitCount));
}

void Tarn2DT_PathTerrain::OnPainterSelected() {
    if (!hasCollider(object())) {
        BoxCollider3D* box = object().add<BoxCollider3D>();
        box->size = {100000, 100000, 0};
        box->hidden = true;
    }
    // From here on Build takes a snapshot of the mesh colours before it rewrites the mesh.
    vertexColorType = VertexColorKind::PreserveVertColor;
}

// vertexColorType is not switched back, so later builds go on preserving the colours.
void Tarn2DT_PathTerrain::OnPainterUnselected() {
    if (BoxCollider3D* box = object().get<BoxCollider3D>()) engine::World::current().destroyNow(box);
}

}  // namespace game
