/*
 * Keeps a list of rope links and writes their positions into a line renderer every frame. Links
 * arrive either through AddLink while a rope is being built, or from the holder's children when
 * Initialise runs first. SplitAt moves the links from the cut onwards to a new object with its own
 * UseLineRenderer, then rebuilds this list from the children that stay. The hierarchy therefore
 * decides which rope a link belongs to, and the list has to follow it.
 */
#include "race/ropes/UseLineRenderer.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/scene/world.h"

namespace game {

// Looks for the stored line, then one already on the object, and adds one last. Only a line added
// here gets world space and the rope material; an existing one keeps its settings.
engine::LineRenderer* UseLineRenderer::TakeLine() {
    if (engine::LineRenderer* l = line.get()) return l;
    engine::LineRenderer* l = object().get<engine::LineRenderer>();
    if (!l) {
        l = object().add<engine::LineRenderer>();
        l->useWorldSpace = true;
        l->material = ropeMaterial;
    }
    line = l;
    return l;
}

void UseLineRenderer::Initialise() {
    // The holder for broken links is looked up by name, so ropes share one instead of each making
    // their own.
    engine::SceneObject* broken = engine::findByName(kBrokenHolderName);
    if (!broken) broken = engine::createObject(kBrokenHolderName);
    brokenHolder = broken;
    // Links passed to AddLink earlier are kept; without this flag the list would be replaced by
    // the children.
    if (!linksMade_) {
        links.clear();
        for (engine::Transform* c : transform().children()) links.emplace_back(&c->object());
        linksMade_ = true;
    }
    engine::LineRenderer* l = line.get();
    if (!l) l = object().get<engine::LineRenderer>();
    if (!l && !links.empty()) {
        l = TakeLine();
        l->setPositionCount(static_cast<int>(links.size()));
    }
    if (l) {
        line = l;
        // A width of zero or less is measured from the first link's renderer.
        if (width <= 0 && !links.empty())
            if (engine::SceneObject* first = links.front().get())
                if (auto* r = first->getInChildren<engine::Renderer>(true)) width = r->bounds().size().x;
        l->startWidth = width;
        l->endWidth = width;
    }
    initialised = true;
    lastLinkCount = static_cast<float>(links.size());
}

void UseLineRenderer::onStart() {
    if (!initialised) Initialise();
}

void UseLineRenderer::AddLink(engine::SceneObject* link) {
    if (!link) return;
    linksMade_ = true;
    engine::LineRenderer* l = TakeLine();
    links.emplace_back(link);
    l->setPositionCount(static_cast<int>(links.size()));
    l->setPosition(static_cast<int>(links.size()) - 1, link->transform().position());
    lastLinkCount = static_cast<float>(links.size());
}

void UseLineRenderer::onFrame() {
    // This also clears away a holder whose links were all moved off by SplitAt, on its next frame.
    if (transform().childCount() == 0) {
        engine::destroy(&object());
        return;
    }
    // Links destroyed elsewhere drop out of the line.
    std::erase_if(links, [](const engine::Ref<engine::SceneObject>& r) { return !r || r->destroyPending(); });
    engine::LineRenderer* l = line.get();
    if (!l) return;
    if (l->positionCount() != static_cast<int>(links.size()))
        l->setPositionCount(static_cast<int>(links.size()));
    // Empty references were erased above, so each entry can be dereferenced.
    for (size_t i = 0; i < links.size(); ++i)
        l->setPosition(static_cast<int>(i), links[i]->transform().position());
}

void UseLineRenderer::SplitAt(const std::string& linkName, bool newMaterialPerChunk) {
    if (!initialised) Initialise();
    if (links.empty()) return;
    auto at = std::find_if(links.begin(), links.end(), [&](const engine::Ref<engine::SceneObject>& r) {
        return r && r->name() == linkName;
    });
    if (at == links.end()) return;

    engine::SceneObject* part = engine::createObject(kNewPartName);
    // With links L0 to L4 cut at L2, whose hinge is now off, L2 goes to the broken holder, L3 and
    // L4 go to the new part, and L0 and L1 stay.
    for (auto it = at; it != links.end(); ++it) {
        engine::SceneObject* link = it->get();
        if (!link) continue;
        auto* hinge = link->get<engine::HingeJoint>();
        bool end = it == links.begin() || it + 1 == links.end();
        // A link without a hinge counts as joined only at either end of the list.
        if ((hinge && hinge->enabled() && hinge->connectedBody()) || (!hinge && end)) {
            link->transform().setParent(&part->transform(), true);
        } else {
            engine::SceneObject* broken = brokenHolder.get();
            link->transform().setParent(broken ? &broken->transform() : nullptr, true);
            if (auto* c = link->get<engine::Collider>()) c->setTrigger(true);
        }
    }

    // The moved links are no longer children, so the list and the vertices are rebuilt from those
    // that remain.
    engine::LineRenderer* l = line.get();
    if (l) l->setPositionCount(0);
    links.clear();
    for (engine::Transform* c : transform().children()) links.emplace_back(&c->object());
    const int r = static_cast<int>(links.size());
    if (l) {
        l->setPositionCount(r);
        for (int i = 0; i < r; ++i) l->setPosition(i, links[static_cast<size_t>(i)]->transform().position());
    }

    // The new component starts uninitialised and collects the links just moved under it in its own
    // Initialise.
    auto* other = part->add<UseLineRenderer>();
    if (!newMaterialPerChunk || !ropeMaterial) {
        other->ropeMaterial = ropeMaterial;
        return;
    }
    // The texture scale is shared out by link count so the pattern keeps its density. With 10
    // links cut at the fifth, r is 4: the new part gets (10 - 4 - 1) / 10 = 0.5 of the scale and
    // this rope 0.4, the missing tenth being the cut link. Copies are changed, so other users of
    // the material see no difference.
    const float p = lastLinkCount > 0 ? lastLinkCount : 1;
    const float s = ropeMaterial->mainTextureScale.x;
    auto partMaterial = engine::Material::copy(*ropeMaterial);
    partMaterial->mainTextureScale.x = s * (p - static_cast<float>(r) - 1) / p;
    other->ropeMaterial = partMaterial;
    other->width = width;
    if (r > 0) {
        auto own = engine::Material::copy(*ropeMaterial);
        own->mainTextureScale.x = s * static_cast<float>(r) / p;
        ropeMaterial = own;
        if (l) l->material = own;
    }
    // The next split divides the reduced scale, so it must count from the reduced number of links.
    lastLinkCount = static_cast<float>(r);
}

}  // namespace game
