#include "bench/vehicles/twin_world.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace racebench {

namespace {
constexpr uint16_t kPlayerBits = 1 << 8, kRivalBits = 1 << 9, kGroundBits = 1 << 10, kDefaultBits = 1;

b2Fixture* addFixture(b2Body* body, const b2Shape& shape, float density, float friction, bool sensor,
                      uint16_t category, uint16_t mask) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = density;
    fd.friction = friction;
    fd.isSensor = sensor;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;
    return body->CreateFixture(&fd);
}
}  // namespace

TwinWorld::TwinWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    b2BodyDef gd;
    b2Body* ground = world_->CreateBody(&gd);
    std::vector<b2Vec2> points;
    for (int i = 0; i < 2000; ++i) {
        const float x = -20.f + 2.f * static_cast<float>(i);
        points.emplace_back(x, 0.6f * std::sin(x / 25.f) + 0.3f * std::sin(x / 7.f));
    }
    b2ChainShape chain;
    chain.CreateChain(points.data(), static_cast<int>(points.size()), points.front(), points.back());
    addFixture(ground, chain, 0, 0.6f, false, kGroundBits, 0xFFFF);
    for (int i = 0; i < 100; ++i) {
        b2BodyDef zd;
        zd.position.Set(20.f + 39.f * static_cast<float>(i), 1.5f);
        b2Body* zone = world_->CreateBody(&zd);
        b2PolygonShape box;
        box.SetAsBox(1, 1.5f);
        addFixture(zone, box, 0, 0.4f, true, kDefaultBits, 0xFFFF);
    }
    cars_[0] = makeCar(0, false);
    cars_[1] = makeCar(0, true);
    cars_[2] = makeCar(0, true);
}

TwinWorld::~TwinWorld() = default;

TwinWorld::Car TwinWorld::makeCar(float x, bool rival) {
    const uint16_t own = rival ? kRivalBits : kPlayerBits;
    const uint16_t mask =
        rival ? uint16_t(0xFFFF & ~(kPlayerBits | kRivalBits)) : uint16_t(0xFFFF & ~kRivalBits);
    Car car;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(x, 2);
    bd.linearDamping = 0.2f;
    bd.angularDamping = 0.05f;
    bd.allowSleep = false;
    car.chassis = world_->CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(1.6f, 0.45f, b2Vec2(0, 0.55f), 0);
    addFixture(car.chassis, box, 15.f / (3.2f * 0.9f), 0.4f, false, own, mask);
    b2MassData md;
    car.chassis->GetMassData(&md);
    md.center.Set(0, 0.1f);
    car.chassis->SetMassData(&md);
    for (int i = 0; i < 2; ++i) {
        b2BodyDef wd;
        wd.type = b2_dynamicBody;
        wd.position.Set(x + (i == 0 ? -1.2f : 1.2f), 1.65f);
        wd.allowSleep = false;
        wd.angularDamping = 0.05f;
        b2Body* wheel = world_->CreateBody(&wd);
        b2CircleShape circle;
        circle.m_radius = 0.7f;
        addFixture(wheel, circle, 2.f / (3.14159265f * 0.49f), 1.0f, false, own, mask);
        b2CircleShape sensor;
        sensor.m_radius = 0.8f;
        addFixture(wheel, sensor, 0, 0.4f, true, own, mask);
        b2WheelJointDef jd;
        jd.Initialize(car.chassis, wheel, wheel->GetPosition(), b2Vec2(0, 1));
        b2LinearStiffness(jd.stiffness, jd.damping, 5, 0.7f, car.chassis, wheel);
        world_->CreateJoint(&jd);
        car.wheels[i] = wheel;
    }
    return car;
}

double TwinWorld::step(bool playerJumps) {
    for (Car& car : cars_)
        for (b2Body* w : car.wheels)
            if (w->GetAngularVelocity() > -17.45f) w->ApplyTorque(-50.f / 0.7f, true);
    if (playerJumps) cars_[0].chassis->ApplyForceToCenter(b2Vec2(0, 3500), true);
    const auto t0 = std::chrono::steady_clock::now();
    world_->Step(0.02f, 8, 3);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace racebench
