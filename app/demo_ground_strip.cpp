/*
 * At start, builds one mesh of paired top and bottom vertices from the fields and gives it to the
 * object's MeshHolder. The fields are checked first, because the loop divides by the segment count
 * and relies on a finite, left-to-right span. Later changes to the fields don't reach the mesh,
 * since onStart is the one place that reads them.
 */
#include "app/demo_ground_strip.h"

#include <cmath>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/mesh_holder.h"
#include "platform/scene/scene_object.h"

namespace app {

namespace {
constexpr int kMaxSegments = 4096;
}

void DemoGroundStrip::onStart() {
    int n = segments;
    // The finite checks are needed beside the comparison: an infinite right is greater than left,
    // yet would give infinite positions.
    if (n < 1 || n > kMaxSegments || !std::isfinite(left) || !std::isfinite(right) || !(right > left)) {
        engine::log::warning(object().name() +
                             ": DemoGroundStrip needs 1-4096 segments and left < right; using 32 over -9..9");
        n = 32;
        left = -9;
        right = 9;
    }
    auto* holder = object().get<engine::MeshHolder>();
    if (!holder) {
        engine::log::warning(object().name() + ": DemoGroundStrip has no MeshHolder; adding one");
        holder = object().add<engine::MeshHolder>();
    }
    std::vector<engine::Vec3> v;
    std::vector<engine::Vec2> uv;
    std::vector<engine::Color> col;
    std::vector<int> tri;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / n;
        float x = left + (right - left) * t;
        float y = top + wave * std::sin(x * waveFrequency);
        v.push_back({x, y, 0});
        v.push_back({x, bottom, 0});
        uv.push_back({x, y});
        uv.push_back({x, bottom});
        col.push_back(topColor);
        col.push_back(engine::lerp(bottomLeftColor, bottomRightColor, t));
        if (i > 0) {
            // For i = 1, a is 0: vertices 0 and 1 are the left column, 2 and 3 the right, giving
            // triangles 0-1-2 and 2-1-3.
            int a = 2 * (i - 1);
            tri.insert(tri.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
    }
    auto mesh = engine::Mesh::create(object().name() + " strip");
    mesh->setVertices(v);
    mesh->setUv(uv);
    mesh->setColors(col);
    mesh->setTriangles(tri);
    mesh->recalculateBounds();
    holder->mesh = mesh;
}

}  // namespace app
