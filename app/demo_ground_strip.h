#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace app {

// The demo's strip of ground: at start, fills the object's MeshHolder with a wavy band from left to right
// (local units), its top at top + wave × sin(waveFrequency × x), its bottom flat. Texture coordinates are
// the local positions, so a repeating texture tiles once per unit; the top edge takes topColor and the
// bottom blends from bottomLeftColor to bottomRightColor.
class DemoGroundStrip : public engine::ComponentT<DemoGroundStrip> {
   public:
    float left = -9, right = 9;
    int segments = 32;
    float top = -2.5f, bottom = -5;
    float wave = 0.6f, waveFrequency = 0.8f;
    engine::Color topColor{1, 1, 1, 1};
    engine::Color bottomLeftColor{0.4f, 0.3f, 0.2f, 1};
    engine::Color bottomRightColor{1, 0.3f, 0.2f, 1};

    static void declareFields(engine::Fields<DemoGroundStrip>& f) {
        f("left", &DemoGroundStrip::left);
        f("right", &DemoGroundStrip::right);
        f("segments", &DemoGroundStrip::segments);
        f("top", &DemoGroundStrip::top);
        f("bottom", &DemoGroundStrip::bottom);
        f("wave", &DemoGroundStrip::wave);
        f("waveFrequency", &DemoGroundStrip::waveFrequency);
        f("topColor", &DemoGroundStrip::topColor);
        f("bottomLeftColor", &DemoGroundStrip::bottomLeftColor);
        f("bottomRightColor", &DemoGroundStrip::bottomRightColor);
    }

    void onStart() override;
};

}  // namespace app
