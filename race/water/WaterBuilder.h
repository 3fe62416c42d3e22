#pragma once

namespace game {

class Water;

// The load-time build of a water from its settings (_Size, _EdgeCount, _Color): node arrays, the mesh, the
// water's own trigger outline, one "Trigger" child with a WaterDetector per surface segment and the
// material, then one idle-wave, spring and mesh step. Deterministic; every shape is built as a rectangle
// (other shapes with one warning naming the shape).
class WaterBuilder {
   public:
    // False, with a log line naming the water, for sizes that are not above 0 or not finite, an
    // _EdgeCount below 11 or NaN settings; the water is then left inert.
    static bool Build(Water& water);
};

}  // namespace game
