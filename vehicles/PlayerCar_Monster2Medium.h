#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"

namespace game {

// Makes the listed colliders of one car model ignore each other, from its first frame.
class PlayerCar_Monster2Medium : public engine::ComponentT<PlayerCar_Monster2Medium> {
   public:
    std::vector<engine::Ref<engine::Collider>> m_colliders;

    static void declareFields(engine::Fields<PlayerCar_Monster2Medium>& f) {
        f("m_colliders", &PlayerCar_Monster2Medium::m_colliders);
    }
    void onStart() override;
};

}  // namespace game
