/*
 * Keeps a list of closed point paths and hands them to the physics code as geometry. The setters
 * that change the list end in shapeChanged(), and geometry() copies the paths out with the
 * collider's offset added. Points are stored as given, without checks on their values or number.
 */
#include "platform/physics/polygon_collider.h"

#include <string>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

void PolygonCollider::declareFields(Fields<PolygonCollider>& f) {
    declareColliderFields(f);
    f("paths", &PolygonCollider::paths_);
}

void PolygonCollider::setPathCount(int count) {
    if (count < 0) {
        log::error("PolygonCollider on '" + object().name() + "': path count " + std::to_string(count) +
                   " is negative; using 0");
        count = 0;
    }
    // Growing the list appends empty paths, which the fixture build drops and reports until they
    // are filled; shrinking discards paths from the end.
    paths_.resize(static_cast<size_t>(count));
    shapeChanged();
}

std::vector<Vec2> PolygonCollider::getPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider::setPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= pathCount()) {
        log::error("PolygonCollider on '" + object().name() + "': path " + std::to_string(index) +
                   " is outside 0-" + std::to_string(pathCount() - 1) + "; ignored");
        return;
    }
    paths_[static_cast<size_t>(index)] = std::move(points);
    shapeChanged();
}

void PolygonCollider::setPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    shapeChanged();
}

void PolygonCollider::geometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Paths;
    out.paths = paths_;
    // Works on the copy in out, so the offset does not pile up in paths_ over repeated calls.
    for (auto& path : out.paths)
        for (Vec2& p : path) p += offset();
}

}  // namespace engine
