/*
 * Lists the children as spawn points, then draws count of them at random without putting any back,
 * and hangs each copy under this same object.
 */
#include "race/pickups/SpwanCamera.h"

#include <string>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

void SpwanCamera::onStart() {
    // Listed before any copy is made, since the copies become children too and must not count as
    // points.
    for (engine::Transform* child : transform().children()) CamreaTss.push_back(&child->object());
    engine::TemplateAsset* prefab = CameraPrefab.get();
    engine::SceneObject* source = prefab ? prefab->root() : nullptr;
    if (!source) {
        engine::log::error("SpwanCamera: no CameraPrefab on '" + object().name() + "'");
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (CamreaTss.empty()) {
            engine::log::error("SpwanCamera: count " + std::to_string(count) +
                               " is above the number of points");
            return;
        }
        int index = engine::Random::range(0, static_cast<int>(CamreaTss.size()));
        if (engine::SceneObject* point = CamreaTss[static_cast<size_t>(index)].get()) {
            engine::SceneObject* copy =
                engine::instantiate(source, point->transform().position(), engine::Quat{});
            if (copy) copy->transform().setParent(&transform(), true);
        }
        // With 5 points and count 3 the draws are from 5, 4 and 3 points. A point that is gone is
        // removed too and uses up one of the count.
        CamreaTss.erase(CamreaTss.begin() + index);
    }
}

}  // namespace game
