#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/vec.h"
#include "terrain/Tarn2DT_PathTerrain.h"

namespace terrainbench {

using Points = std::vector<engine::Vec2>;

// The three shapes of the benchmark, from a fixed seed: (a) open height field for a skirt, (b) closed blob,
// (c) cave hollow for an inverted fill. n points each, about 1 unit apart.
Points heightField(int n, uint32_t seed = 7);
Points blob(int n, uint32_t seed = 11);
Points cave(int n, uint32_t seed = 13);

enum class Shape { HeightField, Blob, Cave };
const char* shapeName(Shape s);
Points shapePoints(Shape s, int n);
bool shapeClosed(Shape s);
game::FillKind shapeFill(Shape s);

// One case of the robustness corpus: a path and the settings it is built with.
struct CorpusCase {
    std::string name;
    Points points;
    bool closed = false;
    game::FillKind fill = game::FillKind::Closed;
    std::function<void(game::Tarn2DT_PathTerrain&)> tweak;  // may be empty
    bool emptyBody = false;                                 // the material's Top description has no body
};
std::vector<CorpusCase> corpus();

}  // namespace terrainbench
