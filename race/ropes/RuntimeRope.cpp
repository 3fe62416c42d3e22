/*
 * Turns key presses into ropes: BuildRopes checks the setup and picks the point pairs, and
 * CreateRope prepares one pair and starts a ChainBuilder routine for it. The link pool is made
 * from the template in onCreate, before a key is read. All ropes go through the one builder, and
 * in holder mode pointA and pointB serve as working variables for the current pair.
 */
#include "race/ropes/RuntimeRope.h"

#include <string>

#include "platform/base/log.h"
#include "platform/input/input_query.h"
#include "platform/physics/body2d.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace game {

namespace {
constexpr const char* kNoHinge = "Chain Object Doesn't Have 'HingeJoint2D' Component Attached";

// Makes sure the point has a free distance joint for the rope's end.
void prepareEnd(engine::SceneObject& point) {
    // A joint that already holds a body is in use by another rope, so the point gets a further
    // one. The body is made kinematic only when a joint is added here.
    auto* joint = point.get<engine::DistanceJoint>();
    if (!joint || joint->connectedBody()) {
        point.add<engine::DistanceJoint>();
        if (auto* body = point.get<engine::Body2D>()) body->setKinematic(true);
    }
}
}  // namespace

engine::SceneObject* RuntimeRope::Template() const {
    engine::TemplateAsset* t = chainObject.get();
    return t ? t->root() : nullptr;
}

void RuntimeRope::onCreate() {
    engine::SceneObject* t = Template();
    // The hinge is switched off on the template itself, before the pool is created from it.
    if (auto* hinge = t ? t->get<engine::HingeJoint>() : nullptr)
        hinge->setEnabled(false);
    else
        engine::log::error(kNoHinge);
    builder.CreatePool(t, kPoolSize);
}

void RuntimeRope::onFrame() {
    if (engine::input::keyDown(engine::Key::C)) BuildRopes();
    if (engine::input::keyDown(engine::Key::R)) builder.RemoveChain();
}

void RuntimeRope::BuildRopes() {
    if (!pointA && !pointsHolder) {
        engine::log::warning("PointA Isn't Assigned");
        return;
    }
    if (!pointB && !pointsHolder) {
        engine::log::warning("PointB Isn't Assigned");
        return;
    }
    engine::SceneObject* t = Template();
    if (!t) {
        engine::log::warning("Chain Object Isn't Assigned");
        return;
    }
    // With a holder, pointA and pointB are overwritten below, so their present values don't
    // matter.
    if (!pointsHolder && pointA == pointB) {
        engine::log::warning("Same Object Is Assigned For Both PointA and PointB");
        return;
    }
    if (!t->get<engine::HingeJoint>()) {
        engine::log::error(kNoHinge);
        return;
    }
    if (ChainBuilder::LinkHalfSize(t) <= 0) {
        engine::log::error("RuntimeRope: the link template has no renderer size");
        return;
    }
    if (engine::SceneObject* holder = pointsHolder.get()) {
        points.clear();
        for (engine::Transform* c : holder->transform().children()) points.emplace_back(&c->object());
        // Neighbouring children are joined in order: P0, P1, P2 give P0-P1 and P1-P2, and
        // connectEndPoints adds P2-P0. Writing i + 1 < size() keeps an empty list from wrapping
        // around, as size() - 1 would.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            pointA = points[i];
            pointB = points[i + 1];
            CreateRope();
        }
        if (connectEndPoints && points.size() >= 2) {
            pointA = points.back();
            pointB = points.front();
            CreateRope();
        }
        return;
    }
    CreateRope();
}

void RuntimeRope::CreateRope() {
    engine::SceneObject* t = Template();
    engine::SceneObject* a = pointA.get();
    engine::SceneObject* b = pointB.get();
    if (!t || !a || !b) return;
    // Both points are checked before anything is added to either, so a refused pair is left
    // unchanged.
    for (engine::SceneObject* p : {a, b})
        if (!p->get<engine::Body2D>()) {
            engine::log::warning("RuntimeRope: point " + p->name() + " has no Body2D");
            return;
        }
    // A width of zero or less means it is measured from the template. The result is stored, so
    // later ropes reuse it.
    if (ropeWidth <= 0)
        if (auto* r = t->getInChildren<engine::Renderer>(true)) ropeWidth = r->bounds().size().x;
    if (connectToA) prepareEnd(*a);
    if (connectToB) prepareEnd(*b);
    engine::SceneObject* holder = engine::createObject(ChainBuilder::kHolderName);
    // Refers to the newest holder only; each further rope replaces it.
    chainsHolder = holder;
    startRoutine(builder.BuildChainRoutine(holder, t, pointA, pointB, lockFirstChain, lockLastChain,
                                           connectToA, connectToB, hideEndChains, useLineRenderer, ropeMat,
                                           ropeWidth, delay));
}

}  // namespace game
