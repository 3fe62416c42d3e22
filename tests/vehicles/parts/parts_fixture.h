#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/log.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/core/core_fixture.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace partstest {

// Player and rival cars whose state the test writes: their own set-up and steps do nothing, so
// coefficient_Speed, carmovestate and the body's velocity stay as set.
class StubCar : public engine::ComponentT<StubCar, game::CarParent> {
   public:
    void onStart() override {}
    void onPhysicsStep() override {}
    void onFrame() override {}
};
class StubRival : public engine::ComponentT<StubRival, game::AutoCar> {
   public:
    void onStart() override {}
    void onPhysicsStep() override {}
    void onFrame() override {}
};

// A headless engine with the core's root, and stub cars on kinematic bodies (no gravity, velocity kept).
class PartsTest : public coretest::CoreTest {
   protected:
    static constexpr double kFrame = 1.0 / 50;  // one physics step per frame

    template <class Car>
    Car* makeCar(const std::string& name = "Car") {
        engine::SceneObject* root = engine::createObject(name);
        auto* body = root->add<engine::Body2D>();
        body->setKind(engine::BodyKind::Kinematic);
        Car* car = root->add<Car>();
        car->CarBody = body;
        return car;
    }
    StubCar* makePlayer(const std::string& name = "Car") { return makeCar<StubCar>(name); }
    StubRival* makeRival(const std::string& name = "Rival") { return makeCar<StubRival>(name); }

    static engine::SceneObject* child(engine::SceneObject* parent, const std::string& name,
                                      engine::Vec3 local = {}) {
        engine::SceneObject* o = engine::createObject(name, parent);
        o->transform().setLocalPosition(local);
        return o;
    }
    template <class Car>
    static void setVx(Car* car, float vx, float vy = 0) {
        car->CarBody->setVelocity({vx, vy});
    }
    // As the player car's SetMoveState raises its events.
    static void setState(game::CarParent* car, game::CarMoveState s) {
        car->carmovestate = s;
        if (s == game::CarMoveState::RightMove || s == game::CarMoveState::LeftMove)
            car->action_StartMove();
        else
            car->action_EndMove();
    }

    // A skeleton stand-in with empty animations of the given lengths; the first one loops on track 0.
    static engine::SkeletonAnimation* addSkeleton(engine::SceneObject* o,
                                                  std::vector<std::pair<std::string, float>> clips) {
        std::vector<engine::SkeletonClip> list;
        for (auto& [name, seconds] : clips) {
            engine::SkeletonClip c;
            c.name = name;
            c.duration = seconds;
            list.push_back(std::move(c));
        }
        std::string start = list.empty() ? std::string() : list.front().name;
        auto* s = o->add<engine::SkeletonAnimation>();
        s->setSkeletonData(std::make_shared<const engine::SkeletonData>(std::move(list), start, true));
        return s;
    }

    void run(double seconds, double dt = kFrame) { h().runFor(seconds, dt); }
    void frames(int n, double dt = kFrame) { h().runFrames(n, dt); }
    int errors() { return h().capture().count(engine::log::Kind::Error); }
    int warnings(std::string_view needle = {}) {
        return h().capture().count(engine::log::Kind::Warning, needle);
    }
};

}  // namespace partstest
