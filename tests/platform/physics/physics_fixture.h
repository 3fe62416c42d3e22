/*
 * Supplies the shared setup for the physics tests: a headless engine per test, helpers that build
 * simple objects, and a component that logs contact callbacks. A test derives from PhysicsTest,
 * creates objects in the current world, advances time with step() and then reads the bodies or a
 * Recorder's entries. The helpers return raw pointers and leave the objects in the world, so a
 * pointer must not be used after its object is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace physicstest {

using namespace engine;

// Reads the clock of the current engine, so an engine must be running.
inline int64_t stepCount() { return Engine::current().clock().physicsSteps; }

// Records contact callbacks with the physics step they arrived in.
class Recorder : public ComponentT<Recorder> {
   public:
    // Holds copies of the name and contacts, so an entry stays readable after the callback returns
    // or the other object is destroyed.
    struct Entry {
        Phase phase;
        std::string other;
        bool trigger;
        int64_t step;
        Vec2 relativeVelocity;
        std::vector<ContactPoint2D> contacts;
    };
    std::vector<Entry> entries;

    void onCollide(Phase p, const Collision& c) override {
        entries.push_back({p, c.other->object().name(), false, stepCount(), c.relativeVelocity, c.contacts});
    }
    void onOverlap(Phase p, Collider& other) override {
        // Overlaps carry no velocity or contact points, so those fields stay empty.
        entries.push_back({p, other.object().name(), true, stepCount(), {}, {}});
    }
    // An empty name matches entries for any object.
    int count(Phase p, std::string_view other = {}) const {
        int n = 0;
        for (auto& e : entries)
            if (e.phase == p && (other.empty() || e.other == other)) ++n;
        return n;
    }
    // "E:name S:name X:name" in order, for compact comparisons.
    std::string phases() const {
        // Joins only the phase letters with single spaces, such as "E S S X", and is empty when
        // nothing was recorded.
        std::string s;
        for (auto& e : entries) {
            if (!s.empty()) s += ' ';
            s += e.phase == Phase::Enter ? "E" : e.phase == Phase::Stay ? "S" : "X";
        }
        return s;
    }
};

inline SceneObject* make(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
    SceneObject* o = createObject(name, parent);
    o->transform().setPosition({pos.x, pos.y, 0});
    return o;
}
// A static box whose top face is at y = top.
inline SceneObject* ground(float top = 0, float width = 100) {
    // The box is 1 high, so its centre lies half a unit below the wanted top face. It gets no
    // Body2D.
    SceneObject* g = make("Ground", {0, top - 0.5f});
    g->add<BoxCollider>()->setSize({width, 1});
    return g;
}
inline Body2D* ball(const std::string& name, Vec2 pos, float radius = 0.5f) {
    SceneObject* o = make(name, pos);
    Body2D* b = o->add<Body2D>();
    o->add<CircleCollider>()->setRadius(radius);
    return b;
}
inline Body2D* box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
    SceneObject* o = make(name, pos);
    Body2D* b = o->add<Body2D>();
    o->add<BoxCollider>()->setSize(size);
    return b;
}

// A quiet headless engine; each frame is exactly one fixed step.
class PhysicsTest : public ::testing::Test {
   protected:
    // The member h is built before this body runs, so echo is switched off only after the engine
    // has started.
    PhysicsTest() { log::setEcho(false); }
    ~PhysicsTest() override { log::setEcho(true); }
    void step(int n = 1) { h.runFrames(n, 0.02); }

    Headless h;
};

}  // namespace physicstest
