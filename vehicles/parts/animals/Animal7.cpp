/*
 * Starts looping tweens on the listed sprites and objects once, at start; no per-frame code
 * follows.
 */
#include "vehicles/parts/animals/Animal7.h"

#include "platform/anim/tween.h"

namespace game {

void Animal7::declareFields(engine::Fields<Animal7>& f) {
    f("sprites", &Animal7::sprites);
    f("targets", &Animal7::targets);
}

void Animal7::onStart() {
    for (auto& sprite : sprites)
        if (sprite)
            engine::Tween::alpha(sprite.get(), 0, 0.5f)
                .ease(engine::Ease::InOutSine)
                .loops(-1, engine::LoopType::Yoyo);
    // Unset entries are skipped, as with the sprites, so a template may leave gaps in either list.
    for (auto& target : targets)
        if (target)
            engine::Tween::localScale(target.get(), {0.35f, 0.35f, 0.35f}, 0.5f)
                .ease(engine::Ease::InOutSine)
                .loops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
