#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// The bits of a layer mask, Layer1 (bit 0) to Layer10 (bit 9).
enum class LayerFlags : int32_t {
    Layer1 = 0,
    Layer2,
    Layer3,
    Layer4,
    Layer5,
    Layer6,
    Layer7,
    Layer8,
    Layer9,
    Layer10,
};

// Marks a mask field for editors; nothing reads it.
struct LayerFlagsAttribute {};

// Logs which of the first seven layer bits its mask holds, at start.
class MyWdsCompoment : public engine::ComponentT<MyWdsCompoment> {
   public:
    int32_t layer = 0;

    static void declareFields(engine::Fields<MyWdsCompoment>& f) { f("layer", &MyWdsCompoment::layer); }

    bool IsLayerSet(LayerFlags v) const;
    void LogLayers() const;

    void onStart() override { LogLayers(); }
};

}  // namespace game
