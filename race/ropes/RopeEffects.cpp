/*
 * Takes a rope link out of play without destroying it, and plays one-shot effects. Because a cut
 * link keeps its place in the hierarchy and its hinge is merely disabled, UseLineRenderer::SplitAt
 * can tell it from a link that is still joined.
 */
#include "race/ropes/RopeEffects.h"

#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace game {

void CutLink(engine::SceneObject& link) {
    if (auto* hinge = link.get<engine::HingeJoint>()) hinge->setEnabled(false);
    if (auto* collider = link.get<engine::Collider>()) collider->setTrigger(true);
    if (auto* renderer = link.get<engine::Renderer>()) renderer->setEnabled(false);
}

void SpawnEffect(const engine::AssetRef<engine::TemplateAsset>& effect, const engine::Vec3& at) {
    engine::TemplateAsset* t = effect.get();
    engine::SceneObject* root = t ? t->root() : nullptr;
    if (!root) return;
    if (engine::SceneObject* fx = engine::instantiate(root, at, engine::Quat::identity()))
        engine::destroy(fx, 1);
}

}  // namespace game
