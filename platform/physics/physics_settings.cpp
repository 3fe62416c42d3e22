/*
 * Builds the default layer names and collision matrix, and keeps the matrix symmetric by writing
 * both halves of a pair on each change.
 */
#include "platform/physics/physics_settings.h"

#include "platform/base/log.h"

namespace engine {

PhysicsSettings::PhysicsSettings() {
    // Everything collides at first; the calls below then clear single pairs, so this fill has to
    // come before them.
    collisionMask.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
    layerNames[5] = "UI";
    layerNames[8] = "PlayerCar";
    layerNames[9] = "RivalCar";
    layerNames[10] = "Ground";
    // The three cars start at one point.
    setLayersCollide(8, 9, false);
    setLayersCollide(9, 9, false);
    // UI colliders serve hit tests and queries only.
    for (int i = 0; i < kLayerCount; ++i) setLayersCollide(5, i, false);
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    // Row a is shifted so that layer b lands in bit 0.
    return (collisionMask[a] >> b) & 1u;
}

void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::error("physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                   ") is outside 0-31; ignored");
        return;
    }
    if (collide) {
        collisionMask[a] |= 1u << b;
        collisionMask[b] |= 1u << a;
    } else {
        // For the pair (8, 9) this clears bit 9 of row 8 and bit 8 of row 9; for (9, 9) both lines
        // clear the same bit.
        collisionMask[a] &= ~(1u << b);
        collisionMask[b] &= ~(1u << a);
    }
}

}  // namespace engine
