/*
 * Lays rope links from point A to point B, joins neighbours with hinges, and takes the rope apart
 * again. Both builders fill a Build and call Step until it returns false; Step places one link,
 * hinges the previous link to it and works out how many are still to come. BuildChainRoutine waits
 * between steps, while BuildChain runs them in one go. CreatePool has to come first if links are
 * to be reused, as TakeLink otherwise makes fresh copies. RemoveChain works on holder, which each
 * builder sets to its own rope, so an earlier rope is out of its reach.
 */
#include "race/ropes/ChainBuilder.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "race/ropes/UseLineRenderer.h"

namespace game {

namespace {

engine::Vec2 localPoint(engine::SceneObject& o, const engine::Vec3& world) {
    engine::Vec3 p = o.transform().toLocalPoint(world);
    return {p.x, p.y};
}

void setTrigger(engine::SceneObject& o, bool on) {
    if (auto* c = o.get<engine::Collider>()) c->setTrigger(on);
}

void showRenderer(engine::SceneObject& o, bool on) {
    if (auto* r = o.get<engine::Renderer>()) r->setEnabled(on);
}

void setKinematic(engine::SceneObject& o, bool on) {
    if (auto* b = o.get<engine::Body2D>()) b->setKinematic(on);
}

// The last distance joint without a connected body among the object and its children.
engine::DistanceJoint* lastFreeDistanceJoint(engine::SceneObject& o) {
    engine::DistanceJoint* found = nullptr;
    for (auto* j : o.getAllInChildren<engine::DistanceJoint>(true))
        if (!j->connectedBody()) found = j;
    return found;
}

// Counts steps of 1.9 half sizes, slightly less than a full link, and rounds down. With e at 0.5 a
// step is 0.95, so a distance of 3 gives 3. e must be above 0, which the callers check first.
int linksLeft(const engine::Vec3& from, const engine::Vec3& b, float e) {
    return static_cast<int>(std::trunc(engine::distance(from, b) / (1.9f * e)));
}

// A pooled link comes back as the template made it: solid, dynamic and still, with only the template's
// hinge, switched off and unconnected.
void resetLink(engine::SceneObject& link, const engine::SceneObject* linkTemplate) {
    setTrigger(link, false);
    if (auto* body = link.get<engine::Body2D>()) {
        body->setKinematic(false);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    auto hinges = link.getAll<engine::HingeJoint>();
    // Step gives the second link of a rope an extra hinge, so a reused link can carry more than
    // one.
    for (size_t i = 1; i < hinges.size(); ++i) engine::destroyNow(hinges[i]);
    engine::HingeJoint* hinge = hinges.empty() ? link.add<engine::HingeJoint>() : hinges.front();
    hinge->setEnabled(false);
    hinge->setConnectedBody(nullptr);
    hinge->setAnchor({0, 0});
    hinge->setConnectedAnchor({0, 0});
    const engine::HingeJoint* original = linkTemplate ? linkTemplate->get<engine::HingeJoint>() : nullptr;
    // Step switches the limits off on the link before the last, so they are put back from the
    // template.
    hinge->setLimitsOn(original && original->limitsOn());
    if (original) hinge->setLimits(original->lowerAngle(), original->upperAngle());
}

}  // namespace

// The result becomes the e of a build. With 0, Step refuses the first link, so a template without
// a renderer yields no rope.
float ChainBuilder::LinkHalfSize(const engine::SceneObject* linkTemplate) {
    if (!linkTemplate) return 0;
    auto* r = linkTemplate->getInChildren<engine::Renderer>(true);
    return r ? r->bounds().size().x * 0.5f : 0;
}

void ChainBuilder::CreatePool(engine::SceneObject* linkTemplate, int count) {
    engine::SceneObject* it = engine::findByName(kAvailableHolderName);
    if (!it) it = engine::createObject(kAvailableHolderName);
    availableHolder = it;
    pool.emplace(linkTemplate, count, kPooledName, &it->transform());
}

// Returns null when neither pool nor template yields a link, which ends the build. Pooled links
// come from the pool's template, but size and limits are read from the build's, so both should be
// the same one. The renderer is set each time because a reused link may have been hidden before.
engine::SceneObject* ChainBuilder::TakeLink(const Build& build) {
    engine::SceneObject* link = nullptr;
    if (pool)
        link = pool->Get();
    else if (engine::SceneObject* t = build.linkTemplate.get())
        link = engine::instantiate(t);
    if (!link) return nullptr;
    resetLink(*link, build.linkTemplate.get());
    showRenderer(*link, !build.useLineRenderer);
    return link;
}

// With e at 0.5, A at x 0 and B at x 3, the first link sits at 0 and leaves n at 3; the next ones
// land on 1, 2 and 3 with n at 2, 1 and 0, and that fourth link closes the rope. A and B are read
// anew on each call, so a build spread over time follows points that move.
bool ChainBuilder::Step(Build& s) {
    engine::SceneObject* a = s.a.get();
    engine::SceneObject* b = s.b.get();
    if (!a || !b || s.e <= 0) return false;
    engine::SceneObject* previous = s.previous.get();
    if (s.index > 0 && !previous) return false;
    engine::SceneObject* link = TakeLink(s);
    if (!link) return false;

    const engine::Vec3 aPos = a->transform().position();
    const engine::Vec3 bPos = b->transform().position();
    if (previous) {
        engine::Vec3 p = previous->transform().position();
        // n is at least 1 here, since a step that finds less ends the build.
        link->transform().setPosition(p + (bPos - p) / static_cast<float>(s.n));
        link->setName("chain " + std::to_string(s.index + 1));
    } else {
        link->transform().setPosition(aPos);
        link->setName("chain 1");
        setTrigger(*link, true);
        if (s.hideEndChains) showRenderer(*link, false);
        if (s.connectToA) {
            if (engine::DistanceJoint* j = lastFreeDistanceJoint(*a)) {
                j->setDistance(0.01f);
                j->setConnectedBody(link->get<engine::Body2D>());
            }
            setKinematic(*a, true);
        } else if (s.lockFirstChain) {
            setKinematic(*link, true);
        }
    }

    // Clearing x and y leaves only the turn about z, which keeps the link in the 2D plane.
    engine::Quat q = engine::Quat::lookRotation(aPos - bPos, {0, 1, 0});
    q.x = 0;
    q.y = 0;
    link->transform().setRotation(q);

    if (s.useLineRenderer && s.lineNow) {
        engine::SceneObject* h = s.holder.get();
        auto* line = h ? h->get<UseLineRenderer>() : nullptr;
        if (!line) return false;
        line->AddLink(link);
    }

    const engine::Vec3 linkPos = link->transform().position();
    if (previous) {
        if (auto* hinge = previous->get<engine::HingeJoint>()) {
            engine::Vec3 prevPos = previous->transform().position();
            // The pivot lies one half size from the previous link towards the new one: for links
            // at 1 and 2 with e at 0.5 it is at 1.5. Both anchors are this one world point, each
            // in its own link's space.
            engine::Vec3 p = prevPos + (linkPos - prevPos).normalized() * s.e;
            hinge->setAutoConnectedAnchor(false);
            hinge->setAnchor(localPoint(*previous, p));
            hinge->setConnectedAnchor(localPoint(*link, p));
            hinge->setConnectedBody(link->get<engine::Body2D>());
            hinge->setEnabled(true);
            // The joint between the first two links is moved onto the second, which then has two
            // hinges and the first none. RemoveChain's loop bounds rest on this layout, and
            // RopeCutter and RopeControl ignore a link without a hinge. The old hinge goes last
            // because its anchors are still read here.
            if (s.index == 1) {
                auto* moved = link->add<engine::HingeJoint>();
                moved->setAutoConnectedAnchor(false);
                if (s.connectToA) {
                    moved->setAnchor(localPoint(*link, prevPos));
                } else {
                    moved->setAnchor(hinge->anchor() * -1.f);
                    moved->setConnectedAnchor(hinge->connectedAnchor() * -1.f);
                }
                moved->setConnectedBody(previous->get<engine::Body2D>());
                engine::destroyNow(hinge);
            }
        }
    }

    s.n = linksLeft(linkPos, bPos, s.e);
    engine::SceneObject* h = s.holder.get();
    // RemoveChain may have run between two steps, and a link must not be parented to a holder that
    // is about to go.
    bool holderGone = !h || h->destroyPending();
    if (s.n < 1) {
        // The first link lost its hinge when the second was joined, so a rope of two links ends
        // here too: with e at 0.5, a distance of 1.5 gives n 1, then 0, then the warning.
        engine::HingeJoint* prevHinge = previous ? previous->get<engine::HingeJoint>() : nullptr;
        if (!prevHinge) {
            engine::log::warning("Distance from pointA to pointB is very small, increase distance");
            if (!holderGone) link->transform().setParent(&h->transform(), true);
            return false;
        }
        prevHinge->setLimitsOn(false);
        if (s.connectToB) {
            prevHinge->setConnectedAnchor({0, 0});
            prevHinge->setAnchor(localPoint(*previous, linkPos));
        }
        setTrigger(*link, true);
        if (s.hideEndChains) showRenderer(*link, false);
        if (s.connectToB) {
            engine::DistanceJoint* j = lastFreeDistanceJoint(*b);
            // B gets a further joint when its own are all taken, so several ropes can end at one
            // point.
            if (!j) j = b->add<engine::DistanceJoint>();
            j->setDistance(0.01f);
            j->setConnectedBody(link->get<engine::Body2D>());
            setKinematic(*b, true);
        } else if (s.lockLastChain) {
            setKinematic(*link, true);
        }
        if (auto* own = link->get<engine::HingeJoint>()) engine::destroyNow(own);
        if (!holderGone) link->transform().setParent(&h->transform(), true);
        return false;
    }
    if (holderGone) return false;
    link->transform().setParent(&h->transform(), true);
    s.previous = link;
    ++s.index;
    return true;
}

// Parameters are taken by value because the coroutine outlives the call and needs its own copies.
engine::Routine ChainBuilder::BuildChainRoutine(
    engine::Ref<engine::SceneObject> chainHolder, engine::Ref<engine::SceneObject> linkTemplate,
    engine::Ref<engine::SceneObject> pointA, engine::Ref<engine::SceneObject> pointB, bool lockFirstChain,
    bool lockLastChain, bool connectToA, bool connectToB, bool hideEndChains, bool useLineRenderer,
    std::shared_ptr<engine::Material> ropeMat, float ropeWidth, float delay) {
    Build s;
    s.holder = chainHolder;
    s.linkTemplate = linkTemplate;
    s.a = pointA;
    s.b = pointB;
    s.lockFirstChain = lockFirstChain;
    s.lockLastChain = lockLastChain;
    s.connectToA = connectToA;
    s.connectToB = connectToB;
    s.hideEndChains = hideEndChains;
    s.useLineRenderer = useLineRenderer;
    s.e = LinkHalfSize(linkTemplate.get());
    holder = chainHolder;
    if (engine::SceneObject* a = pointA.get(); a && pointB && s.e > 0)
        s.n = linksLeft(a->transform().position(), pointB->transform().position(), s.e);
    // The line must exist before the first Step, which hands it each link and ends the build
    // without it.
    if (engine::SceneObject* h = chainHolder.get(); h && useLineRenderer) {
        auto* line = h->add<UseLineRenderer>();
        line->ropeMaterial = ropeMat;
        line->width = ropeWidth;
    }
    while (Step(s)) co_await engine::wait::seconds(delay);
}

void ChainBuilder::BuildChain(engine::Ref<engine::SceneObject> chainHolder,
                              engine::Ref<engine::SceneObject> linkTemplate,
                              engine::Ref<engine::SceneObject> pointA,
                              engine::Ref<engine::SceneObject> pointB, bool lockFirstChain,
                              bool lockLastChain, bool connectToA, bool connectToB, bool hideEndChains,
                              bool useLineRenderer, std::shared_ptr<engine::Material> ropeMat,
                              float ropeWidth) {
    Build s;
    s.holder = chainHolder;
    s.linkTemplate = linkTemplate;
    s.a = pointA;
    s.b = pointB;
    s.lockFirstChain = lockFirstChain;
    s.lockLastChain = lockLastChain;
    s.connectToA = connectToA;
    s.connectToB = connectToB;
    s.hideEndChains = hideEndChains;
    s.useLineRenderer = useLineRenderer;
    s.lineNow = false;
    s.e = LinkHalfSize(linkTemplate.get());
    holder = chainHolder;
    if (engine::SceneObject* a = pointA.get(); a && pointB && s.e > 0)
        s.n = linksLeft(a->transform().position(), pointB->transform().position(), s.e);
    while (Step(s)) {
    }
    if (engine::SceneObject* h = chainHolder.get(); h && useLineRenderer && !h->destroyPending()) {
        auto* line = h->add<UseLineRenderer>();
        line->ropeMaterial = ropeMat;
        line->width = ropeWidth;
    }
}

void ChainBuilder::RemoveChain() {
    engine::SceneObject* h = holder.get();
    // A rope already marked for destruction is left alone, so a second call cannot return its
    // links twice.
    if (!h || h->destroyPending()) return;
    // Whatever hangs on a link (a climbing character) is let go first, keeping its world pose.
    std::set<std::string> templateChildren;
    // Children that the template has too belong to the link and stay; they are told from riders by
    // name alone. Without a pool the set is empty and each child is let go.
    if (pool)
        if (engine::SceneObject* t = pool->templateObject.get())
            for (engine::Transform* c : t->transform().children())
                templateChildren.insert(c->object().name());
    std::vector<engine::Transform*> links = h->transform().children();
    for (engine::Transform* link : links) {
        // The list is copied because setParent takes riders away from the link during the loop.
        std::vector<engine::Transform*> riders = link->children();
        for (engine::Transform* rider : riders)
            if (!templateChildren.contains(rider->object().name())) rider->setParent(nullptr, true);
    }
    auto hinges = h->getAllInChildren<engine::HingeJoint>(false);
    // In a finished rope the first two hinges sit on the second link and the end links have none,
    // so the loop starts at the third link. Of six links with five hinges, just index 2 passes.
    // Writing i + 2 instead of size() - 2 keeps the unsigned bound from wrapping when there are
    // fewer than two hinges.
    for (size_t i = 2; i + 2 < hinges.size(); ++i) {
        hinges[i]->setEnabled(false);
        if (pool) pool->Return(&hinges[i]->object());
    }
    std::vector<engine::SceneObject*> rest;
    std::vector<engine::Transform*> stack{&h->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        rest.push_back(&t->object());
        for (engine::Transform* c : t->children()) stack.push_back(c);
    }
    // What is still under the holder goes down with it, so these objects are taken out of the pool
    // before the destroy. They are gathered first so that the walk does not depend on what Remove
    // does to the tree.
    for (engine::SceneObject* o : rest)
        if (pool) pool->Remove(o);
    engine::destroy(h);
}

}  // namespace game
