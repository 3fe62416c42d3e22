#pragma once

#include <string>
#include <vector>

#include "content/tools/contentgen/placeholder_media.h"

namespace terraingen {

// The look of one terrain material: the top band, its shade, what lies under it (and fills the inside), and
// the fill's pattern.
struct Palette {
    std::string name;
    contentgen::Rgba band, shade, under, accent;
    enum class Pattern { Soil, Ice, Stone, Dune } pattern;
    enum class Trim { Tufts, Drifts, Pebbles, Ripples } trim;
};

// grass, snow, rock, sand.
const std::vector<Palette>& palettes();

// The 256 x 128 edge atlas: three Top bodies (0/64/128, 0, 64, 64), caps (192, 0) and (224, 0), two side
// bodies on the second row (0/64, 64, 64, 64) and inner caps (128, 64) and (160, 64). Each body tile carries
// its own number of marks.
contentgen::Image edgeAtlas(const Palette& p);
// The 128 x 128 fill, seamless in both directions.
contentgen::Image fillPicture(const Palette& p);

}  // namespace terraingen
