#pragma once

#include <vector>

#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "terrain/EdgeDirection.h"

namespace game {

// The outline of one piece of terrain: ordered points in the object's local space and a closed flag, plus
// the geometry operations the terrain builder runs on point lists. A list handed to the interpolators as
// closed repeats its first point at its end.
class Tarn2D_Path : public engine::ComponentT<Tarn2D_Path> {
   public:
    using Points = std::vector<engine::Vec2>;
    using Overrides = std::vector<EdgeDirection>;
    using Segments = std::vector<std::vector<int>>;

    bool closed = false;
    Points pathVerts;

    static void declareFields(engine::Fields<Tarn2D_Path>& f) {
        f("closed", &Tarn2D_Path::closed);
        f("pathVerts", &Tarn2D_Path::pathVerts);
    }

    void onCreate() override;

    int Count() const { return static_cast<int>(pathVerts.size()); }
    void Add(engine::Vec2 p) { pathVerts.push_back(p); }
    Points GetVertsRaw() const { return pathVerts; }
    Points GetVerts(float distance, bool splitCorners, bool invert) const;
    engine::Rect GetBounds() const { return GetBounds(pathVerts); }
    // Start index of the nearest edge; -1 before the first point or for an empty path.
    int GetClosestSeg(engine::Vec2 p) const;
    void ReCenter();
    void UpdateDependants(bool fullBuild);
    void UpdateColliders();
    // Drops points with a NaN or infinite coordinate (one log line); true when something was dropped.
    bool DropBadPoints();

    // Direction of the edge from start to end.
    static EdgeDirection GetDirection(engine::Vec2 end, engine::Vec2 start);
    static EdgeDirection GetDirection(const Points& list, int index, bool invert, bool closed,
                                      const Overrides* overrides = nullptr);
    static EdgeDirection GetDirection(const Points& list, const std::vector<int>& indices, int position,
                                      bool invert, bool closed, const Overrides* overrides = nullptr);
    static bool IsSplit(const Points& list, int index, const Overrides* overrides = nullptr);
    static Segments SplitSegments(const Points& list, std::vector<EdgeDirection>& dirs,
                                  const Overrides* overrides, bool invert, bool closed);
    static bool CloseLoop(const Points& list, Segments& segments, std::vector<EdgeDirection>& dirs,
                          bool splitCorners, bool invert);

    template <class T>
    static std::vector<T> IndicesToList(const std::vector<T>& list, const std::vector<int>& indices) {
        std::vector<T> out;
        out.reserve(indices.size());
        for (int i : indices) out.push_back(list[static_cast<size_t>(i)]);
        return out;
    }
    // Scales past the end of the scale list are 1.
    static void IndicesToLists(const Points& points, const std::vector<float>& scales,
                               const std::vector<int>& indices, Points& outPoints,
                               std::vector<float>& outScales);

    static engine::Vec2 GetNormal(const Points& list, int index, bool closed);
    static engine::Vec2 GetSegmentNormal(int index, const Points& list, bool closed);
    static engine::Vec2 LinearGetPt(const Points& list, int index, float t, bool closed);
    static engine::Vec2 LinearGetNormal(const Points& list, int index, float t, bool closed);
    static engine::Vec2 HermiteGetPt(const Points& list, int index, float t, bool closed, float tension = 0,
                                     float bias = 0);
    static engine::Vec2 HermiteGetTangent(const Points& list, int index, float t, bool closed,
                                          float tension = 0, float bias = 0);
    static engine::Vec2 HermiteGetNormal(const Points& list, int index, float t, bool closed,
                                         float tension = 0, float bias = 0);
    static float HermiteGetFloat(const std::vector<float>& list, int index, float t, bool closed,
                                 float tension = 0, float bias = 0);
    static engine::Vec2 CubicGetPt(const Points& list, int index, float t, bool closed);
    static engine::Vec2 CubicGetNormal(const Points& list, int index, float t, bool closed);

    static Points SmoothSegment(const Points& list, float distance, bool closed);
    static void SmoothSegment(const Points& list, const std::vector<float>& scales, float distance,
                              bool closed, Points& outList, std::vector<float>& outScales);

    static float GetLength(const Points& list, bool closed);
    static float GetLengthToIndex(const Points& list, int index);
    static void LocatePercent(const Points& list, float fraction, int& index, float& edgeFraction,
                              float length, bool closed);
    static engine::Vec2 GetClosestPointOnLine(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p, bool clamp);
    static float GetDistanceFromPath(const Points& list, engine::Vec2 p, bool closed);
    // (xMin, yTop, width, height <= 0).
    static engine::Rect GetBounds(const Points& list);
    // (0, 0) for parallel lines.
    static engine::Vec2 LineIntersectionPoint(engine::Vec2 a1, engine::Vec2 a2, engine::Vec2 b1,
                                              engine::Vec2 b2);
    static bool LineSegmentIntersection(engine::Vec2 a1, engine::Vec2 a2, engine::Vec2 b1, engine::Vec2 b2);
    static bool LineSegmentIntersectionExclusive(engine::Vec2 a1, engine::Vec2 a2, engine::Vec2 b1,
                                                 engine::Vec2 b2);

    // Most points SmoothSegment inserts into one edge.
    static constexpr int kMaxInsertsPerEdge = 10000;
};

}  // namespace game
