/*
 * Holds one fixed table of shaders, built on first use, and hands out pointers and references into
 * it that stay valid until static destruction.
 */
#include "platform/render/shader.h"

#include <array>

namespace engine {
namespace {
const std::array<Shader, 4>& builtIns() {
    static const std::array<Shader, 4> shaders{
        Shader("Unlit/Opaque", BlendMode::None), Shader("Unlit/Transparent", BlendMode::Blend),
        Shader("Unlit/Additive", BlendMode::Add), Shader("Unlit/Multiply", BlendMode::Modulate)};
    return shaders;
}
}  // namespace

const Shader* Shader::find(std::string_view name) {
    for (auto& s : builtIns())
        if (s.name() == name) return &s;
    return nullptr;
}

// Relies on the table's order, where index 1 is "Unlit/Transparent".
const Shader& Shader::transparent() { return builtIns()[1]; }

}  // namespace engine
