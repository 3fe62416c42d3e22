#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/gradient.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/physics/physics_material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/scene/component.h"
#include "terrain/EdgeDirection.h"
#include "terrain/Tarn2DT_Material.h"
#include "terrain/Tarn2DT_MeshBuilder.h"
#include "terrain/VertexColorSnapshot.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Tarn2D_Path;

// Fixed body choices of the tiles after a path point: entry i is tile i, 0 random, k >= 1 body k - 1.
struct CutOverrides {
    std::vector<int> data;
    static void declareFields(engine::Fields<CutOverrides>& f) { f("data", &CutOverrides::data); }
};

// A colour gradient that may be missing (null in files).
struct OptionalGradient {
    bool present = false;
    engine::Gradient gradient;
};

// Turns the object's path and a terrain material into its mesh (edge strips with caps, fill), vertex colours
// and colliders.
class Tarn2DT_PathTerrain : public engine::ComponentT<Tarn2DT_PathTerrain>, public IRebuildable {
   public:
    using Points = std::vector<engine::Vec2>;

    FillKind fill = FillKind::Closed;
    float fillY = 0;
    float fillZ = 0.05f;
    engine::Vec2 invertFillBorder;
    bool splitCorners = true;
    bool smoothPath = false;
    int splitCount = 4;
    float splitDist = 1;
    bool splitMiddle = true;
    float pixelsPerUnit = 64;
    VertexColorKind vertexColorType = VertexColorKind::SolidColor;
    engine::Color vertexColor = engine::Color::white();
    OptionalGradient vertexGradient;
    float vertexGradientAngle = 90;
    float vertexGradientDistance = 4;
    bool createTangents = false;
    bool randomByWorldCoordinates = false;
    engine::Vec2 uvOffset;
    float slantAmount = 0;
    bool fillSplit = false;
    float fillSplitDistance = 4;
    bool createCollider = true;
    bool create3DCollider = false;
    bool usedByEffector = false;
    bool useEdgeCollider = false;
    bool isTrigger = false;
    float depth = 4;
    bool smoothSphereCollisions = false;
    bool sharpCorners = false;
    float sharpCornerDistance = 2;
    std::array<float, 4> surfaceOffset{0, 0, 0, 0};
    engine::PhysicsMaterialRef physicsMaterial;
    engine::PhysicsMaterialRef physicsMaterial2D;
    bool collidersLeft = true;
    bool collidersRight = true;
    bool collidersTop = true;
    bool collidersBottom = true;
    float colliderThickness = 0.1f;
    std::vector<EdgeDirection> directionOverrides;
    std::vector<CutOverrides> cutOverrides;
    std::vector<float> vertScales;
    engine::Ref<Tarn2DT_TerrainMaterial> terrainMaterial;
    engine::AssetRef<Tarn2DT_Material> terrainMaterialInterface;

    static void declareFields(engine::Fields<Tarn2DT_PathTerrain>& f);

    // Builds the mesh when the scene holds none yet, makes the collider when the object has none, and puts
    // every active camera into orthographic transparency sorting.
    void onCreate() override;

    void Build(bool fullBuild) override;
    void RecreateCollider();
    // terrainMaterialInterface when set, else terrainMaterial; may be null.
    ITarn2DTMaterial* GetMaterial() const;
    void SetMaterial(engine::AssetRef<Tarn2DT_Material> material, bool force = false, bool rebuild = true);
    void SetMaterial(Tarn2DT_TerrainMaterial* material, bool force = false, bool rebuild = true);
    Tarn2D_Path* GetPath();
    engine::MeshHolder* GetMeshFilter() const;
    std::shared_ptr<engine::Mesh> GetMesh() const;
    // "{name}{instanceId}-Mesh".
    std::string GetMeshName() const;
    void ClearColorSnapshot() { snapshot_.reset(); }
    const VertexColorSnapshot* colorSnapshot() const { return snapshot_.get(); }

    // Index -1 appends and returns the new count; otherwise inserts there and returns the index. An index
    // outside -1 ... count throws std::out_of_range.
    int AddPoint(engine::Vec2 point, int index);
    int AddAutoPoint(engine::Vec2 point);
    // Throws std::out_of_range outside the path.
    void RemovePoint(int index);
    void ClearPoints();
    Tarn2DT_SegmentDescription GetDescription(const std::vector<int>& indices);
    std::vector<std::vector<int>> GetSegments(const Points& points, std::vector<EdgeDirection>& dirs);
    void MatchOverrides();

    // The fill outline and the fill itself.
    Points GetVertsForFill(float distance);
    void AddFill(bool skirt, bool fullBuild);

    // Colliders.
    std::vector<Points> GetColliderVerts();
    Points OffsetColliderVerts(const Points& points, const std::vector<float>& scales,
                               EdgeDirection direction);
    void ExtendToCorner(Points& a, Points& b);
    static Points ThickenStrip(Points points, float thickness);
    void RecreateFlatCollider();
    void RecreateSolidCollider();
    // "Tarn2DT_PathCollider_{id}".
    std::string GetColliderMeshName() const;

    // Vertex colours of the current mesh.
    void ApplyVertexColors();

    // Edge strips and caps.
    void AddEdges();
    void AddSegment(Points points, bool startInner, bool endInner, const std::vector<float>& scales,
                    const std::vector<CutOverrides>& cuts, bool closed, bool smooth, EdgeDirection direction);

    // Hooks of an edit-time vertex painter.
    void OnPainterSelected();
    void OnPainterUnselected();

    Tarn2DT_MeshBuilder& builder() { return builder_; }
    engine::Vec2 edgeSizeInUnits() const { return edgeSize_; }

    // Most fill grid points and outline subdivisions a build makes.
    static constexpr size_t kMaxGridPoints = 4000000;

   private:
    void applyMaterial(ITarn2DTMaterial* material, bool force, bool rebuild);
    void emptyColliders();
    engine::MeshRenderer* renderer();
    // Spacing of the fill outline and of smoothed collider points.
    float outlineSpacing(ITarn2DTMaterial& material) const;
    EdgeDirection directionOf(const std::vector<int>& segment, EdgeDirection dir, const Points& points) const;

    Tarn2DT_MeshBuilder builder_;
    std::unique_ptr<VertexColorSnapshot> snapshot_;
    engine::Vec2 edgeSize_{1, 1};
    engine::Ref<Tarn2D_Path> path_;
    const void* currentMaterial_ = nullptr;  // identity of the material applied last, never dereferenced
};

}  // namespace game
