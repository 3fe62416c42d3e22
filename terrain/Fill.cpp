/*
 * Builds the filled inside of a terrain as triangles in the mesh builder. The path's vertices are
 * cut into segments, smoothed where asked, and joined into one outline, which a skirt extends down
 * to a flat bottom. The triangulator turns that outline into indices, and vertices are added only
 * once it has succeeded, so a rejected outline leaves the builder untouched.
 */
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_FillTriangulator.h"
#include "terrain/Tarn2D_Path.h"

namespace game {

using engine::Vec2;

Tarn2DT_PathTerrain::Points Tarn2DT_PathTerrain::GetVertsForFill(float distance) {
    Tarn2D_Path* path = GetPath();
    if (!path) return {};
    Points points = path->pathVerts;
    std::vector<EdgeDirection> dirs;
    Points out;
    for (const std::vector<int>& segment : GetSegments(points, dirs)) {
        Points piece = Tarn2D_Path::IndicesToList(points, segment);
        if (smoothPath && piece.size() > 2) piece = Tarn2D_Path::SmoothSegment(piece, distance, false);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

void Tarn2DT_PathTerrain::AddFill(bool skirt, bool fullBuild) {
    ITarn2DTMaterial* material = GetMaterial();
    if (!material) return;
    Points outline = GetVertsForFill(outlineSpacing(*material));
    // Units covered by one repeat of the texture: 256 pixels at 64 pixelsPerUnit give 4. Without a
    // texture this stays 1, which keeps the UV division below valid.
    Vec2 fillSize{1, 1};
    auto fillMat = material->fillMaterial();
    if (fillMat && fillMat->mainTexture)
        fillSize = {static_cast<float>(fillMat->mainTexture->width()) / pixelsPerUnit,
                    static_cast<float>(fillMat->mainTexture->height()) / pixelsPerUnit};
    if (skirt && !outline.empty()) {
        // The bottom runs back from the last x to the first, closing the loop. With f = 0 and l =
        // 10 the added x values are 10, 6.7, 3.4 and 0.
        float f = outline.front().x, l = outline.back().x;
        outline.push_back({l, fillY});
        outline.push_back({l + (f - l) * 0.33f, fillY});
        outline.push_back({l + (f - l) * 0.66f, fillY});
        outline.push_back({f, fillY});
    }
    // Triangle indices count from the start of the outline, so the builder's size must be read
    // before its vertices go in: with 100 already there, index 3 becomes 103.
    int base = builder_.VertCount();
    float splitDistance = fillSplit && fullBuild ? fillSplitDistance : 0;
    Tarn2D_FillTriangulator::Failure failure;
    std::string detail;
    std::vector<int> indices = Tarn2D_FillTriangulator::Triangulate(
        outline, fill == FillKind::InvertedClosed, invertFillBorder, splitDistance, &failure, &detail);
    switch (failure) {
        case Tarn2D_FillTriangulator::Failure::None:
            break;
        case Tarn2D_FillTriangulator::Failure::SelfIntersecting:
            engine::log::warning("terrain " + object().name() +
                                 ": fill outline intersects itself, fill skipped");
            return;
        default:
            engine::log::warning("terrain " + object().name() + ": fill skipped (" + detail + ")");
            return;
    }
    engine::Vec3 world = transform().position();
    // Adding the world position ties the texture to the world, so it runs on across neighbouring
    // terrains of equal fill size and offset.
    for (Vec2 p : outline)
        builder_.AddVertex(
            p, fillZ, {(p.x + uvOffset.x + world.x) / fillSize.x, (p.y + uvOffset.y + world.y) / fillSize.y});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // A triangle that cannot be added is skipped; the rest go on.
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max(a, std::max(b, c))) >= outline.size())
            continue;
        builder_.AddFace(base + a, base + b, base + c);
    }
}

}  // namespace game
