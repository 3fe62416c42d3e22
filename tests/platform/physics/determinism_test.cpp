/*
 * Plays one scripted physics world twice in the same process and requires both runs to give the
 * same 64-bit hash. run() builds the world, steps it 500 times and hashes the tracked bodies after
 * each step, while EventHash components feed contact events to a second hasher through gEvents.
 * Both hashes are merged at the end. No stored value is involved, so a physics change may alter
 * the hash as long as the two runs agree.
 */
#include <cstring>

#include "platform/physics/wheel_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

// Folds poses, velocities and every contact event into one hash.
class Hasher {
   public:
    // Order matters: a byte is xored in before the wrapping multiply, so the same values in
    // another order change the result. Floats go in by bit pattern with no tolerance, so even 0.0
    // and -0.0 differ.
    void add(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    void add(float f) { add(&f, sizeof f); }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
    uint64_t value() const { return h_; }

   private:
    uint64_t h_ = 1469598103934665603ull;
};

// Must point to a live Hasher whenever contact callbacks can arrive, as EventHash does not test it
// for null.
Hasher* gEvents = nullptr;

class EventHash : public ComponentT<EventHash> {
   public:
    void onCollide(Phase p, const Collision& c) override {
        gEvents->add(object().name() + ">" + c.other->object().name() + char('0' + int(p)));
        gEvents->add(c.relativeVelocity);
        for (auto& k : c.contacts) gEvents->add(k.point);
    }
    void onOverlap(Phase p, Collider& other) override {
        gEvents->add(object().name() + "~" + other.object().name() + char('0' + int(p)));
    }
};

Body2D* car(int i) {
    std::string n = "Car" + std::to_string(i);
    Body2D* chassis = box(n, {i * 0.3f, 1.2f}, {2, 0.4f});
    // The cars spawn 0.3 apart and overlap. By default layer 9 collides with neither 8 nor itself,
    // so they do not push each other away.
    chassis->object().setLayer(i == 0 ? 8 : 9);
    chassis->setSleepMode(SleepMode::NeverSleep);
    chassis->object().add<EventHash>();
    for (int side = 0; side < 2; ++side) {
        float x = i * 0.3f + (side ? 0.8f : -0.8f);
        Body2D* wheel = ball(n + (side ? "F" : "B"), {x, 0.6f}, 0.35f);
        wheel->object().setLayer(chassis->object().layer());
        auto* j = chassis->object().add<WheelJoint>();
        // The chassis centre is at y 1.2, so an anchor 0.6 below it meets the wheel centre at y
        // 0.6 and the joint starts unstretched.
        j->setAnchor({side ? 0.8f : -0.8f, -0.6f});
        j->setConnectedBody(wheel);
        j->setMotorSpeed(-600 - 50.f * i);
        j->setMaxTorque(30);
        j->setMotorOn(true);
        SceneObject* t = make(wheel->object().name() + "T", {x, 0.6f}, &wheel->object());
        t->setLayer(chassis->object().layer());
        auto* c = t->add<CircleCollider>();
        c->setRadius(0.45f);
        c->setTrigger(true);
        t->add<EventHash>();
    }
    return chassis;
}

uint64_t run() {
    log::setEcho(false);
    Hasher events, poses;
    gEvents = &events;
    {
        // Scoped so that the engine is gone before gEvents is cleared and the hashers die.
        Headless h;
        SceneObject* g = ground(0, 400);
        g->setLayer(10);
        g->add<EventHash>();
        std::vector<Body2D*> bodies;
        for (int i = 0; i < 3; ++i) bodies.push_back(car(i));
        for (int i = 0; i < 50; ++i) {
            Body2D* b =
                box("Box" + std::to_string(i), {10.f + (i % 10) * 0.9f, 1 + (i / 10) * 0.9f}, {0.6f, 0.6f});
            b->object().add<EventHash>();
            bodies.push_back(b);
        }
        for (int s = 0; s < 500; ++s) {
            if (s == 150) bodies[1]->object().transform().setPosition({-5, 3, 0});
            if (s == 250)
                Physics::setPairIgnored(bodies[0]->object().get<BoxCollider>(), g->get<BoxCollider>());
            if (s == 260)
                Physics::setPairIgnored(bodies[0]->object().get<BoxCollider>(), g->get<BoxCollider>(), false);
            // Three cars come first, so index 10 is Box7. Its pointer dangles from here on, which
            // is why the pose loop skips it.
            if (s == 300) destroyNow(&bodies[10]->object());
            if (s % 40 == 0) bodies[2]->addForce({0, 300}, ForceMode::Impulse);
            h.runFrames(1, 0.02);
            for (size_t i = 0; i < bodies.size(); ++i) {
                if (i == 10 && s >= 300) continue;
                poses.add(bodies[i]->position());
                poses.add(bodies[i]->rotation());
                poses.add(bodies[i]->velocity());
                poses.add(bodies[i]->angularVelocity());
            }
        }
    }
    gEvents = nullptr;
    log::setEcho(true);
    // The factor keeps two equal hashes from cancelling to zero in the xor.
    return poses.value() ^ (events.value() * 31);
}

TEST(Determinism, TheSameScriptedWorldRunTwiceGivesIdenticalHashes) {
    uint64_t first = run();
    uint64_t second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physicstest
