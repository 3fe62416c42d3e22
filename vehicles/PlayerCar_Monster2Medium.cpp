/*
 * Walks the listed colliders once at start and switches off contact between the two of each pair.
 */
#include "vehicles/PlayerCar_Monster2Medium.h"

#include "platform/physics/physics.h"

namespace game {

void PlayerCar_Monster2Medium::onStart() {
    // Three entries give the pairs 0-1, 0-2 and 1-2; an empty entry drops its pairs.
    for (size_t i = 0; i < m_colliders.size(); ++i)
        for (size_t j = i + 1; j < m_colliders.size(); ++j)
            if (m_colliders[i] && m_colliders[j])
                engine::Physics::setPairIgnored(m_colliders[i].get(), m_colliders[j].get(), true);
}

}  // namespace game
