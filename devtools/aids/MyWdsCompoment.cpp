/*
 * Tests bits of the layer mask and logs seven of them as True or False.
 */
#include "devtools/aids/MyWdsCompoment.h"

#include <string>

#include "platform/base/log.h"

namespace game {

bool MyWdsCompoment::IsLayerSet(LayerFlags v) const {
    // Bits stop at 30, so the shift never reaches the sign bit of an int.
    const int bit = static_cast<int>(v);
    return bit >= 0 && bit < 31 && (layer & (1 << bit)) != 0;
}

void MyWdsCompoment::LogLayers() const {
    for (int i = 0; i < 7; ++i)
        engine::log::info("Layer" + std::to_string(i + 1) +
                          (IsLayerSet(static_cast<LayerFlags>(i)) ? "True" : "False"));
}

}  // namespace game
