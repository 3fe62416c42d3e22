#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace game {

// Builds the level ground that the level generator stores without meshes: once the scene has loaded
// (after every new object's creation step, before any start step), every terrain whose holder has no mesh
// runs its full build. The build is deterministic, so this equals a stored mesh.
class LevelGroundBaker : public engine::ComponentT<LevelGroundBaker> {
   public:
    // Builds the terrains that have no mesh yet; returns how many were built.
    int Bake();

    void onCreate() override;
    void onDestroy() override;

   private:
    void Unsubscribe();
    uint64_t token_ = 0;
};

}  // namespace game
