#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Draws a rope as one line through its links (one vertex per link, world space) and splits the drawing
// where a link is cut or broken. The holder destroys itself once it has no links left.
class UseLineRenderer : public engine::ComponentT<UseLineRenderer> {
   public:
    static constexpr const char* kNewPartName = "new part";
    static constexpr const char* kBrokenHolderName = "Broken Chains Holder";

    engine::Ref<engine::LineRenderer> line;
    std::shared_ptr<engine::Material> ropeMaterial;
    float width = 0;
    std::vector<engine::Ref<engine::SceneObject>> links;
    engine::Ref<engine::SceneObject> brokenHolder;
    bool initialised = false;
    float lastLinkCount = 0;

    static void declareFields(engine::Fields<UseLineRenderer>& f) {
        f("ropeMaterial", &UseLineRenderer::ropeMaterial);
        f("width", &UseLineRenderer::width);
    }

    void AddLink(engine::SceneObject* link);
    // Links from the named one on go to a new "new part" with a line of its own, unless cut or unjoined;
    // an unknown name changes nothing.
    void SplitAt(const std::string& linkName, bool newMaterialPerChunk);

    void onStart() override;
    void onFrame() override;

   private:
    void Initialise();
    engine::LineRenderer* TakeLine();
    bool linksMade_ = false;
};

}  // namespace game
