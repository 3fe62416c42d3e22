/*
 * Small components that react to a renderer's visibility or set up its drawing once on creation.
 * VisibleRange switches another object on and off and AutoAnimatorEnable does the same for an
 * animator, both driven by onVisible and onInvisible. ApplyCustomShader and ParTicleShowOrder do
 * their work in onCreate and don't follow later changes.
 */
#include "race/scenery/VisibilityAids.h"

#include "platform/anim/particle_renderer.h"
#include "platform/base/log.h"
#include "platform/render/debug_draw.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

// ---- VisibleRange

void VisibleRange::onCreate() {
    baseName = object().name();
    const engine::Renderer* renderer = object().get<engine::Renderer>();
    hasRenderer_ = renderer != nullptr;
    if (!renderer) {
        engine::log::error("VisibleRange on " + baseName +
                           ": no renderer; its target and name stay as they are");
        return;
    }
    if (!VisibleRoot) VisibleRoot = engine::createObject(kRootName);
    // The default target is the original parent, so it has to be read before the object moves
    // under VisibleRoot.
    if (!_Target)
        if (engine::Transform* parent = transform().parent()) _Target = &parent->object();
    // Away from its old parent, this object isn't switched off together with the target and can
    // still report becoming visible.
    transform().setParent(&VisibleRoot->transform(), true);
    // Sets the first state at once instead of waiting for a visibility event.
    show(renderer->isVisible());
}

void VisibleRange::onVisible() {
    if (hasRenderer_) show(true);
}

void VisibleRange::onInvisible() {
    if (hasRenderer_) show(false);
}

void VisibleRange::show(bool visible) {
    if (engine::SceneObject* target = _Target.get()) target->setActive(visible);
    // The name is built from baseName each time, so prefixes don't pile up.
    object().setName((visible ? kShownPrefix : kHiddenPrefix) + baseName);
}

void VisibleRange::DrawSelected() const {
    if (const engine::Renderer* renderer = object().get<engine::Renderer>()) {
        engine::Bounds b = renderer->bounds();
        engine::debug::wireBox(b.center, b.size(), engine::Color{1, 0.92f, 0.016f, 1});
    }
}

// ---- AutoAnimatorEnable

void AutoAnimatorEnable::onCreate() {
    animator = object().get<engine::Animator>();
    // The animator stays off until the first onVisible.
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

void AutoAnimatorEnable::onVisible() {
    if (engine::Animator* a = animator.get()) a->setEnabled(true);
}

void AutoAnimatorEnable::onInvisible() {
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

// ---- ApplyCustomShader

void ApplyCustomShader::onCreate() {
    materials.clear();
    if (auto* mesh = object().get<engine::MeshRenderer>())
        materials = mesh->materials;
    else if (auto* sprite = object().get<engine::SpriteRenderer>())
        materials = {sprite->material};
    else if (auto* particles = object().get<engine::ParticleRenderer>())
        materials = {particles->material};
    // Empty material slots are dropped, as the loops below dereference each entry.
    std::erase(materials, nullptr);
    shaderNames.clear();
    for (const auto& m : materials) shaderNames.push_back(m->shader().name());
    // Each shader is looked up again by its own name and replaced with what the lookup returns.
    for (size_t i = 0; i < materials.size(); ++i)
        materials[i]->setShader(engine::Shader::find(shaderNames[i]));
}

// ---- ParTicleShowOrder

void ParTicleShowOrder::onCreate() {
    if (auto* r = object().get<engine::ParticleRenderer>()) r->sortingOrder = Order;
}

}  // namespace game
