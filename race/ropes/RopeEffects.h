#pragma once

#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/scene_object.h"

namespace game {

// What a cut and a break do to a link: its hinge off, its collider a trigger, its renderer off.
void CutLink(engine::SceneObject& link);
// A copy of the effect at the point with no rotation, destroyed after one second; nothing without one.
void SpawnEffect(const engine::AssetRef<engine::TemplateAsset>& effect, const engine::Vec3& at);

}  // namespace game
