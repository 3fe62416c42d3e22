/*
 * Keeps one process-wide table of 32 layer names and looks it up both ways, by number and by text.
 * A number outside 0-31 is ignored when setting a name and reads back as an empty string.
 */
#include "platform/data/layer_mask.h"

#include <array>

namespace engine::layers {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}
}  // namespace

void setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[static_cast<size_t>(layer)] : none;
}

int byName(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty query would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

}  // namespace engine::layers
