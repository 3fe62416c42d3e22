#pragma once

#include <memory>

#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace engine {
class Texture2D;
}

namespace game {

// The full-screen white overlay, drawn over everything in the GUI pass. Its opacity moves by direction x 3
// per second of scaled game time (so a fade stands still at time scale 0) and is clamped to [0, 1]. It is
// reached only through the static operations, which make the object "Fade Scene" when none is alive.
class FadeScene : public engine::ComponentT<FadeScene> {
   public:
    static constexpr float kRate = 3;

    std::shared_ptr<engine::Texture2D> texture;
    engine::Color color{1, 1, 1, 0};
    float direction = 0;
    static inline engine::Ref<FadeScene> instance;

    static void declareFields(engine::Fields<FadeScene>& f) {
        f("color", &FadeScene::color);
        f("direction", &FadeScene::direction);
    }

    // The live overlay, made when there is none.
    static FadeScene* Instance();
    // The live overlay or null; never makes one.
    static FadeScene* Current();

    // Each returns at once and restarts from its own start value.
    static void FadeIn();     // white to clear
    static void FadeOut();    // clear to white
    static void Clear();      // clear and still
    static void HoldWhite();  // white and staying white

    // Keeps the overlay across scenes and starts a fade from startAlpha.
    void StartFade(float startAlpha, float newDirection);
    // White now, or on its way to white.
    bool IsWhiteOrTurningWhite() const { return direction > 0 || color.a >= 1; }

    void onGui() override;
};

}  // namespace game
