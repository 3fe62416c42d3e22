#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vec.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace engine {

// Shader, colour and main texture with its scale and offset. Renderers hold materials shared; nothing copies
// one implicitly: Material::copy makes an independent one.
class Material {
   public:
    explicit Material(const Shader* shader = &Shader::transparent(), std::string name = {});
    static std::shared_ptr<Material> create(std::string_view shaderName, std::string name = {});
    static std::shared_ptr<Material> copy(const Material& other);

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    const Shader& shader() const { return *shader_; }
    // Null is ignored (the material keeps its shader).
    void setShader(const Shader* s) {
        if (s) shader_ = s;
    }
    BlendMode blend() const { return shader_->blend(); }

    // White Unlit/Transparent, used by renderers that have none.
    static const Material& fallback();

   private:
    const Shader* shader_;
};

}  // namespace engine
