#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace game {

class CardCarMoveByPosition;

// Slides the pictures of a card as the card crosses the screen: halfway at world x 0, still once the card
// is an aspect's width (or more) to either side.
class CardMove : public engine::ComponentT<CardMove> {
   public:
    std::vector<engine::Ref<CardCarMoveByPosition>> moveItems;

    static void declareFields(engine::Fields<CardMove>& f) { f("moveItems", &CardMove::moveItems); }

    void onFrame() override;
};

}  // namespace game
