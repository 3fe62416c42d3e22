#pragma once

#include <memory>
#include <optional>

#include "core/tools/TemplatePool.h"
#include "platform/base/ref.h"
#include "platform/render/material.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Builds ropes out of pooled copies of one link template and removes the last one started. Owned by
// RuntimeRope; the build routines it returns run on that component.
class ChainBuilder {
   public:
    static constexpr const char* kHolderName = "Chains Holder";
    static constexpr const char* kAvailableHolderName = "Available Chains Holder";
    static constexpr const char* kPooledName = "availableChain";

    engine::Ref<engine::SceneObject> holder;  // the rope being built, or built last
    engine::Ref<engine::SceneObject> availableHolder;
    std::optional<TemplatePool> pool;

    // Half the x size of the template's renderer bounds (0 without a renderer).
    static float LinkHalfSize(const engine::SceneObject* linkTemplate);

    void CreatePool(engine::SceneObject* linkTemplate, int count);
    engine::Routine BuildChainRoutine(
        engine::Ref<engine::SceneObject> chainHolder, engine::Ref<engine::SceneObject> linkTemplate,
        engine::Ref<engine::SceneObject> pointA, engine::Ref<engine::SceneObject> pointB, bool lockFirstChain,
        bool lockLastChain, bool connectToA, bool connectToB, bool hideEndChains, bool useLineRenderer,
        std::shared_ptr<engine::Material> ropeMat, float ropeWidth, float delay);
    // The same steps at once, without waits; the line is added after the last link.
    void BuildChain(engine::Ref<engine::SceneObject> chainHolder,
                    engine::Ref<engine::SceneObject> linkTemplate, engine::Ref<engine::SceneObject> pointA,
                    engine::Ref<engine::SceneObject> pointB, bool lockFirstChain, bool lockLastChain,
                    bool connectToA, bool connectToB, bool hideEndChains, bool useLineRenderer,
                    std::shared_ptr<engine::Material> ropeMat, float ropeWidth);
    void RemoveChain();

    // What one build carries from link to link.
    struct Build {
        engine::Ref<engine::SceneObject> holder, linkTemplate, a, b;
        bool lockFirstChain = false, lockLastChain = false, connectToA = true, connectToB = true;
        bool hideEndChains = true, useLineRenderer = false, lineNow = true;
        float e = 0;
        int n = 0;
        int index = 0;
        engine::Ref<engine::SceneObject> previous;
    };

   private:
    // Places one link; false when the build is over.
    bool Step(Build& build);
    engine::SceneObject* TakeLink(const Build& build);
};

}  // namespace game
