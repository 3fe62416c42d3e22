#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/base/ref.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Switches a target object on only while this probe's renderer is on screen. The probe moves under the shared
// top-level "Visible Root" (so switching the target off never switches the probe off) and is renamed after
// its state. Without a renderer it logs once and leaves its target and name alone.
class VisibleRange : public engine::ComponentT<VisibleRange> {
   public:
    static constexpr const char* kRootName = "Visible Root";
    static constexpr const char* kShownPrefix = "( 0 0 )   ";
    static constexpr const char* kHiddenPrefix = "( -  - )   ";

    engine::Ref<engine::SceneObject> _Target;
    static inline engine::Ref<engine::SceneObject> VisibleRoot;
    std::string baseName;

    static void declareFields(engine::Fields<VisibleRange>& f) { f("_Target", &VisibleRange::_Target); }

    // The yellow wire box around the renderer's bounds, into the debug-line list.
    void DrawSelected() const;

    void onCreate() override;
    void onVisible() override;
    void onInvisible() override;

   private:
    void show(bool visible);
    bool hasRenderer_ = false;
};

// Runs the object's animator only while the object is on screen.
class AutoAnimatorEnable : public engine::ComponentT<AutoAnimatorEnable> {
   public:
    engine::Ref<engine::Animator> animator;

    void onCreate() override;
    void onVisible() override;
    void onInvisible() override;
};

// Gives each shared material of the object's renderer the shader found under its shader's name; a name that
// finds nothing leaves the material as it is. Shared materials change for every user.
class ApplyCustomShader : public engine::ComponentT<ApplyCustomShader> {
   public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::string> shaderNames;

    void onCreate() override;
};

// Gives the object's particle renderer a sorting order.
class ParTicleShowOrder : public engine::ComponentT<ParTicleShowOrder> {
   public:
    int32_t Order = 0;

    static void declareFields(engine::Fields<ParTicleShowOrder>& f) { f("Order", &ParTicleShowOrder::Order); }

    void onCreate() override;
};

// A marker on particle objects; no fields, no behaviour.
class ParticleDepth : public engine::ComponentT<ParticleDepth> {};

}  // namespace game
