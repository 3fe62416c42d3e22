#pragma once

#include <memory>
#include <vector>

#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "race/ropes/ChainBuilder.h"

namespace game {

// Builds ropes of the link template between pointA and pointB (or around the children of pointsHolder)
// when C is pressed, and removes the rope started last when R is pressed.
//
// Built differently from a plain reading of the design, on purpose: with pointsHolder the same-object
// check is skipped; a template without a hinge or without a renderer size, or a point without a Body2D,
// logs and builds nothing.
class RuntimeRope : public engine::ComponentT<RuntimeRope> {
   public:
    static constexpr int kPoolSize = 50;

    engine::AssetRef<engine::TemplateAsset> chainObject;
    engine::Ref<engine::SceneObject> pointsHolder;
    bool connectEndPoints = true;
    engine::Ref<engine::SceneObject> pointA;
    engine::Ref<engine::SceneObject> pointB;
    bool lockFirstChain = false;
    bool lockLastChain = false;
    bool connectToA = true;
    bool connectToB = true;
    bool hideEndChains = true;
    bool useLineRenderer = false;
    std::shared_ptr<engine::Material> ropeMat;
    float delay = 0.01f;
    float ropeWidth = 0;
    engine::Ref<engine::SceneObject> chainsHolder;
    std::vector<engine::Ref<engine::SceneObject>> points;
    ChainBuilder builder;

    static void declareFields(engine::Fields<RuntimeRope>& f) {
        f("chainObject", &RuntimeRope::chainObject);
        f("pointsHolder", &RuntimeRope::pointsHolder);
        f("connectEndPoints", &RuntimeRope::connectEndPoints);
        f("pointA", &RuntimeRope::pointA);
        f("pointB", &RuntimeRope::pointB);
        f("lockFirstChain", &RuntimeRope::lockFirstChain);
        f("lockLastChain", &RuntimeRope::lockLastChain);
        f("connectToA", &RuntimeRope::connectToA);
        f("connectToB", &RuntimeRope::connectToB);
        f("hideEndChains", &RuntimeRope::hideEndChains);
        f("useLineRenderer", &RuntimeRope::useLineRenderer);
        f("ropeMat", &RuntimeRope::ropeMat);
        f("delay", &RuntimeRope::delay);
        f("ropeWidth", &RuntimeRope::ropeWidth);
    }

    // The template's prototype root (null when unset).
    engine::SceneObject* Template() const;
    // What key C does.
    void BuildRopes();
    void CreateRope();

    void onCreate() override;
    void onFrame() override;
};

}  // namespace game
