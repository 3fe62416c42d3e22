/*
 * Places its object on the straight line between two local points.
 */
#include "menus/lists/CardCarMoveByPosition.h"

#include "platform/scene/transform.h"

namespace game {

void CardCarMoveByPosition::SetFactor(float factor) {
    // The factor is not clamped: from x -10 to 30, 0.25 gives 0 and 1.5 gives 50.
    const engine::Vec2 p = leftLocalPosition + (rightLocalPosition - leftLocalPosition) * factor;
    transform().setLocalPosition({p.x, p.y, 0});
}

}  // namespace game
