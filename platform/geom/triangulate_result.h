#pragma once

#include <string>
#include <utility>

namespace engine::geom {

// What Triangulate() reports: success, or the reason there are no triangles.
struct TriangulateResult {
    bool ok = true;
    std::string error;  // empty on success

    explicit operator bool() const { return ok; }
    static TriangulateResult Failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace engine::geom
