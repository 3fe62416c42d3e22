#pragma once

#include <vector>

#include "platform/base/color.h"

namespace engine {

// Colour over t in [0, 1], from up to 8 colour keys and 8 alpha keys.
class Gradient {
   public:
    static constexpr int kMaxKeys = 8;

    // Blend interpolates between neighbouring keys; Fixed holds each key's value up to its time.
    enum class Mode { Blend, Fixed };

    struct ColorKey {
        Color color;  // rgb used; alpha ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);

    // Keys beyond the eighth are dropped with a warning; keys are kept sorted by time.
    void setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }

    // t is clamped to [0, 1]. Without colour keys the colour is white, without alpha keys the alpha is 1.
    Color evaluate(float t) const;

   private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
    Mode mode_ = Mode::Blend;
};

}  // namespace engine
