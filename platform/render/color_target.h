#pragma once

#include "platform/base/color.h"

namespace engine {

// Anything whose colour tweens and the UI toolkit may fade.
class ColorTarget {
   public:
    virtual ~ColorTarget() = default;
    virtual Color getColor() const = 0;
    virtual void setColor(const Color& c) = 0;
};

}  // namespace engine
