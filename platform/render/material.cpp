/*
 * Builds materials whose shader pointer is never null: create() looks the shader up by name, and
 * the constructor swaps a failed lookup for Shader::transparent().
 */
#include "platform/render/material.h"

#include "platform/base/log.h"

namespace engine {

Material::Material(const Shader* shader, std::string name_)
    : name(std::move(name_)), shader_(shader ? shader : &Shader::transparent()) {}

std::shared_ptr<Material> Material::create(std::string_view shaderName, std::string name) {
    const Shader* s = Shader::find(shaderName);
    if (!s)
        log::warning("material '" + name + "': unknown shader '" + std::string(shaderName) +
                     "'; using Unlit/Transparent");
    return std::make_shared<Material>(s, std::move(name));
}

std::shared_ptr<Material> Material::copy(const Material& other) { return std::make_shared<Material>(other); }

// Built on the first call and then shared, so callers get it const.
const Material& Material::fallback() {
    static const Material m(&Shader::transparent(), "default");
    return m;
}

}  // namespace engine
