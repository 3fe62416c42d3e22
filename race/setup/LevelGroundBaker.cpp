/*
 * Waits for one scene-loaded event, then builds the terrains that still lack a mesh.
 */
#include "race/setup/LevelGroundBaker.h"

#include "platform/base/ref.h"
#include "platform/data/scenes.h"
#include "platform/scene/world.h"
#include "terrain/Tarn2DT_PathTerrain.h"

namespace game {

void LevelGroundBaker::onCreate() {
    engine::Ref<LevelGroundBaker> self = this;
    // The callback holds a Ref, so it does nothing once the baker is gone.
    token_ = engine::Scenes::loaded().add([self](const engine::Scene&, engine::LoadMode) {
        if (LevelGroundBaker* baker = self.get()) {
            // Unsubscribes first, so a later scene load doesn't bake again; a token_ of 0 means no
            // subscription.
            baker->Unsubscribe();
            baker->Bake();
        }
    });
}

void LevelGroundBaker::onDestroy() { Unsubscribe(); }

void LevelGroundBaker::Unsubscribe() {
    if (token_) engine::Scenes::loaded().remove(token_);
    token_ = 0;
}

int LevelGroundBaker::Bake() {
    int built = 0;
    for (Tarn2DT_PathTerrain* terrain : engine::findAll<Tarn2DT_PathTerrain>(true))
        if (!terrain->GetMesh()) {
            terrain->Build(true);
            ++built;
        }
    return built;
}

}  // namespace game
