/*
 * Turns the card's world x into a slide factor each frame and passes it to the card's pictures.
 */
#include "menus/lists/CardMove.h"

#include <cmath>

#include "menus/lists/CardCarMoveByPosition.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace game {

void CardMove::onFrame() {
    engine::Camera* camera = engine::Camera::main();
    const float aspect = camera ? camera->aspect() : 0.f;
    // Without a camera aspect is 0, and the division below must not run.
    if (aspect <= 0) return;
    const float k = transform().position().x / aspect;
    if (std::fabs(k) >= 1) return;
    // Maps k from -1..1 to 0..1: with aspect 2, x 1 gives k 0.5 and factor 0.75.
    for (const engine::Ref<CardCarMoveByPosition>& item : moveItems)
        if (CardCarMoveByPosition* move = item.get()) move->SetFactor((k + 1) * 0.5f);
}

}  // namespace game
