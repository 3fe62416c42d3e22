#pragma once

#include <string_view>
#include <vector>

#include "content/tools/contentgen/placeholder_media.h"

namespace contentgen {

// Pictures that stand for what they are, drawn with no words: faces for emotions, wheels with spokes, car
// bodies with windows and a seat, and the race's objects. `fill` is the main colour, `outline` the line
// colour. Each fills the box x0, y0, w, h.
bool drawIcon(Image& img, int x0, int y0, int w, int h, std::string_view kind, Rgba fill, Rgba outline);

// The kinds drawIcon knows, for error messages.
const std::vector<std::string_view>& iconKinds();

}  // namespace contentgen
