#pragma once

#include <string>
#include <string_view>

#include "platform/render/draw_list.h"

namespace engine {

// A built-in shader: every one multiplies texture x material colour x vertex colour; they differ in blending.
class Shader {
   public:
    // "Unlit/Opaque" (none), "Unlit/Transparent" (blend), "Unlit/Additive" (add), "Unlit/Multiply"
    // (modulate). An unknown name finds nothing.
    static const Shader* find(std::string_view name);
    static const Shader& transparent();

    const std::string& name() const { return name_; }
    BlendMode blend() const { return blend_; }

    Shader(std::string name, BlendMode blend) : name_(std::move(name)), blend_(blend) {}

   private:
    std::string name_;
    BlendMode blend_;
};

}  // namespace engine
