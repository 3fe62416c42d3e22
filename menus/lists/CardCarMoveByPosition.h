#pragma once

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace game {

// A picture on a card that slides between two local positions.
class CardCarMoveByPosition : public engine::ComponentT<CardCarMoveByPosition> {
   public:
    engine::Vec2 leftLocalPosition;
    engine::Vec2 rightLocalPosition;

    static void declareFields(engine::Fields<CardCarMoveByPosition>& f) {
        f("leftLocalPosition", &CardCarMoveByPosition::leftLocalPosition);
        f("rightLocalPosition", &CardCarMoveByPosition::rightLocalPosition);
    }

    // 0 at the left position, 1 at the right one; z is 0.
    void SetFactor(float factor);
};

}  // namespace game
