#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers. JSON: an integer, or a list of layer names.
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// Layer names: layer 0 is "Default"; others are named by the areas that use them.
namespace layers {
void setName(int layer, std::string name);
const std::string& name(int layer);  // "" when unnamed or out of range
int byName(std::string_view name);   // -1 when unknown
}  // namespace layers

}  // namespace engine
