/*
 * Checks which contact and trigger events components receive, in which step, and in what order. A
 * Recorder on an object stores each event with its step number, and the tests compare these with
 * stepCount(). A pair gives one Enter, then a Stay in each further step, then one Exit. The tests
 * tell apart changes that end a pair inside the call, such as disabling a collider, from those
 * that wait for the next step, such as ignoring a pair or changing a layer.
 */
#include <cmath>

#include "platform/physics/wheel_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using ContactTest = PhysicsTest;

// Stays arrive on every step after the Enter step up to lastStep, and only then (an Exit may follow).
void expectEnterThenStays(const Recorder& r, const std::string& other, int64_t lastStep) {
    // Holds pointers into r.entries, which stay valid because nothing steps the world in here.
    // Exits are left out, since one may carry the same step number as the last Stay.
    std::vector<const Recorder::Entry*> mine;
    for (auto& e : r.entries)
        if (e.other == other && e.phase != Phase::Exit) mine.push_back(&e);
    ASSERT_FALSE(mine.empty()) << other;
    EXPECT_EQ(mine[0]->phase, Phase::Enter) << other;
    int64_t s = mine[0]->step;
    for (size_t i = 1; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i]->phase, Phase::Stay) << other << " #" << i;
        // Step numbers must rise by exactly one: after an Enter at step 7 come Stays at 8, 9 and
        // so on. A gap or a doubled Stay fails here.
        EXPECT_EQ(mine[i]->step, ++s) << other << " #" << i;
    }
    EXPECT_EQ(s, lastStep) << other;
}

TEST_F(ContactTest, PairsAreGroupedPerColliderPairOverManyChainEdges) {
    // A 50-vertex ground loop whose top is gently wavy.
    std::vector<Vec2> path;
    // The top runs from x = -5 to -5 + 47 * 1.5 = 65.5 in edges 1.5 wide. The two points below it
    // close the loop.
    for (int i = 0; i < 48; ++i) {
        float x = -5 + i * 1.5f;
        path.push_back({x, 0.03f * std::sin(x * 0.7f)});
    }
    path.push_back({path.back().x, -3});
    path.push_back({-5, -3});
    make("Ground", {0, 0})->add<PolygonCollider>()->setPaths({path});

    Body2D* chassis = box("Chassis", {0, 0.95f}, {2, 0.4f});
    chassis->setSleepMode(SleepMode::NeverSleep);
    Recorder* recorders[2];
    for (int side = 0; side < 2; ++side) {
        std::string name = side ? "Front" : "Back";
        Body2D* wheel = ball(name, {side ? 0.8f : -0.8f, 0.45f}, 0.4f);
        wheel->setSleepMode(SleepMode::NeverSleep);
        auto* joint = chassis->object().add<WheelJoint>();
        // Relative to the chassis: 0.95 - 0.5 = 0.45 is the height of the wheel's centre.
        joint->setAnchor({side ? 0.8f : -0.8f, -0.5f});
        joint->setConnectedBody(wheel);
        joint->setSuspension({4, 0.7f, 90});
        joint->setMaxTorque(50);
        joint->setMotorSpeed(-720);
        joint->setMotorOn(true);
        SceneObject* trigger = make(name + "Trigger", Vec2(wheel->transform().position()), &wheel->object());
        auto* c = trigger->add<CircleCollider>();
        // Reaches 0.15 beyond the wheel's radius of 0.4, so the trigger goes on overlapping the
        // ground when the wheel bounces a little.
        c->setRadius(0.55f);
        c->setTrigger(true);
        recorders[side] = trigger->add<Recorder>();
    }
    step(250);
    EXPECT_GT(chassis->position().x, 10);  // it drove across many edges
    for (Recorder* r : recorders) {
        // Moving from one chain edge to the next must not look like leaving the ground, as all
        // edges belong to one collider.
        EXPECT_EQ(r->count(Phase::Enter, "Ground"), 1);
        EXPECT_EQ(r->count(Phase::Exit, "Ground"), 0);
        expectEnterThenStays(*r, "Ground", stepCount());
    }
}

TEST_F(ContactTest, TriggersMeetTriggersAndAddNoMass) {
    Physics::setGravity({0, 0});
    SceneObject* zone = make("Zone", {3, 0});
    auto* zc = zone->add<BoxCollider>();
    zc->setTrigger(true);
    auto* zoneRec = zone->add<Recorder>();
    Body2D* mover = box("Mover", {0, 0});
    mover->setMass(2);
    Body2D::MassState before = mover->simulatedMass();
    SceneObject* sensor = make("Sensor", {0, 0}, &mover->object());
    auto* sc = sensor->add<CircleCollider>();
    sc->setRadius(0.5f);
    sc->setTrigger(true);
    // Off the centre on purpose: if the sensor had any mass, it would shift the centre of mass and
    // raise the inertia.
    sensor->transform().setLocalPosition({0.5f, 0.5f, 0});
    // Applies the moved transform now, without a step, so that the mass read next includes the
    // change.
    Physics::syncTransforms();
    Body2D::MassState after = mover->simulatedMass();
    EXPECT_FLOAT_EQ(after.mass, before.mass);
    EXPECT_TRUE(approxEqual(after.center, before.center, 1e-6f));
    EXPECT_NEAR(after.inertia, before.inertia, 1e-6);
    // Mover's own box also meets the zone (a solid-trigger pair): filter to the sensor.
    auto* sensorRec = sensor->add<Recorder>();
    // 60 steps at 10 units per second cover 12 units, so the sensor enters the zone at x = 3 and
    // leaves it again.
    mover->setVelocity({10, 0});
    step(60);
    EXPECT_EQ(zoneRec->count(Phase::Enter, "Sensor"), 1);
    EXPECT_EQ(zoneRec->count(Phase::Exit, "Sensor"), 1);
    EXPECT_GT(zoneRec->count(Phase::Stay, "Sensor"), 0);
    EXPECT_EQ(sensorRec->count(Phase::Enter, "Zone"), 1);
    EXPECT_EQ(sensorRec->count(Phase::Exit, "Zone"), 1);
    // Both sides of a pair hear the same number of Stays.
    EXPECT_EQ(sensorRec->count(Phase::Stay, "Zone"), zoneRec->count(Phase::Stay, "Sensor"));
    for (auto& e : sensorRec->entries) EXPECT_TRUE(e.trigger);

    // Kinematic against static makes no pair.
    SceneObject* k = make("Kinematic", {3, 0});
    k->add<Body2D>()->setKind(BodyKind::Kinematic);
    k->add<BoxCollider>()->setTrigger(true);
    // Forgets the events of the mover, so that the count below is about the new object alone.
    zoneRec->entries.clear();
    step(3);
    EXPECT_EQ(zoneRec->count(Phase::Enter, "Kinematic"), 0);
}

TEST_F(ContactTest, IgnoringEndsAfterTheNextStepAndUnignoringWakesSleepers) {
    SceneObject* g = ground();
    Body2D* crate = box("Crate", {0, 0.5f});
    auto* cc = crate->object().get<BoxCollider>();
    auto* rec = crate->object().add<Recorder>();
    SceneObject* zone = make("Zone", {0, 0.5f});
    auto* zc = zone->add<BoxCollider>();
    zc->setTrigger(true);
    Physics::setPairIgnored(cc, zc);
    // The order of the two colliders does not matter.
    EXPECT_TRUE(Physics::isPairIgnored(zc, cc));
    step(100);
    // The rest of the test needs a sleeping crate, so it stops here if the crate is still awake.
    ASSERT_FALSE(crate->isAwake());
    EXPECT_EQ(rec->count(Phase::Enter, "Zone"), 0);
    int stays = rec->count(Phase::Stay, "Ground");
    step(2);
    EXPECT_EQ(rec->count(Phase::Stay, "Ground"), stays + 2);  // also while asleep

    Physics::setPairIgnored(cc, zc, false);
    int64_t s = stepCount();
    // The crate is asleep and nothing moves, so the Enter can only come if ending the ignore wakes
    // it.
    step();
    ASSERT_EQ(rec->count(Phase::Enter, "Zone"), 1);
    EXPECT_EQ(rec->entries.back().step, s + 1);

    // Takes effect in the next step: no Exit has arrived when the call returns, and one has after
    // step().
    Physics::setPairIgnored(cc, g->get<BoxCollider>());
    s = stepCount();
    EXPECT_EQ(rec->count(Phase::Exit, "Ground"), 0);
    step();
    ASSERT_EQ(rec->count(Phase::Exit, "Ground"), 1);
    step(30);
    EXPECT_LT(crate->position().y, -0.5f);  // fell through
    destroyNow(zone);
    EXPECT_FALSE(Physics::isPairIgnored(cc, zc));
}

struct EndCase {
    const char* name;
    // Ends the contact in its own way. Some of these destroy the object, so the body must not be
    // used afterwards.
    std::function<void(Body2D*)> end;
    // True where the Exit is due only in the destroy phase of the frame, not inside the call.
    bool deferred;
};

TEST_F(ContactTest, DisableDeactivateAndDestroyEndPairsAtOnceOnBothSides) {
    const EndCase cases[] = {
        {"collider disabled", [](Body2D* b) { b->object().get<CircleCollider>()->setEnabled(false); }, false},
        {"body disabled", [](Body2D* b) { b->setEnabled(false); }, false},
        {"object deactivated", [](Body2D* b) { b->object().setActive(false); }, false},
        {"collider destroyed now", [](Body2D* b) { destroyNow(b->object().get<CircleCollider>()); }, false},
        {"object destroyed now", [](Body2D* b) { destroyNow(&b->object()); }, false},
        {"object destroyed at the end of the frame", [](Body2D* b) { destroy(&b->object()); }, true},
    };
    SceneObject* g = ground();
    auto* groundRec = g->add<Recorder>();
    for (const EndCase& c : cases) {
        Body2D* b = ball("Ball", {0, 0.5f});
        // Tells after the end action whether the object still exists, which the plain pointer
        // can't.
        Ref<SceneObject> ballObject(&b->object());
        auto* ballRec = b->object().add<Recorder>();
        step(5);
        ASSERT_EQ(groundRec->count(Phase::Enter, "Ball"), 1) << c.name;
        c.end(b);
        if (c.deferred) {
            EXPECT_EQ(groundRec->count(Phase::Exit, "Ball"), 0) << c.name;
            h.runFrames(1, 0.001);  // no step: the exit comes from the destroy phase
        } else {
            EXPECT_EQ(ballRec->count(Phase::Exit, "Ground"), 1) << c.name;
        }
        EXPECT_EQ(groundRec->count(Phase::Exit, "Ball"), 1) << c.name;
        // The ground's recorder serves all the cases, and each expects exactly one Enter, so the
        // list starts empty for each.
        groundRec->entries.clear();
        // Cases that only disable something leave the ball behind. It has to go before the next
        // round puts a new one in the same place.
        if (SceneObject* o = ballObject.get(); o && !o->destroyPending()) destroyNow(o);
        step();
    }
}

// One list shared by all witnesses, so that it shows the order of events across both objects. The
// test clears it first.
std::vector<std::string> gSeen;

std::string phaseName(Phase p) { return p == Phase::Enter ? " E " : p == Phase::Exit ? " X " : " S "; }

// Notes what its object hears; on the ground it also destroys what it hits, inside the Enter callback.
class Witness : public ComponentT<Witness> {
   public:
    void onCollide(Phase p, const Collision& c) override {
        // An entry reads like "Ground E Ball": the listener, the phase, then the other object.
        gSeen.push_back(object().name() + phaseName(p) + c.other->object().name());
        if (p == Phase::Enter && object().name() == "Ground") {
            // Ends the pair while its Enter is still being delivered. Both Exits are noted inside
            // this call, before the line that follows it.
            destroyNow(&c.other->object());
            gSeen.push_back("destroyed");
        }
    }
};

TEST_F(ContactTest, PairsEndedInsideAHandlerExitAtOnceOnBothSides) {
    gSeen.clear();
    ground()->add<Witness>();
    ball("Ball", {0, 0.6f})->object().add<Witness>();
    step(20);
    // The ball's side of the Enter would come after the ground's: the ball is gone by then.
    EXPECT_EQ(gSeen,
              (std::vector<std::string>{"Ground E Ball", "Ground X Ball", "Ball X Ground", "destroyed"}));
}

TEST_F(ContactTest, CollisionRecordAndRelaysOnBodyAndChildObjects) {
    Physics::setGravity({0, 0});
    ground();
    SceneObject* car = make("Car", {0, 2});
    Body2D* body = car->add<Body2D>();
    // The car holds the body and the bumper holds the collider. Recorders on both must hear the
    // same events.
    auto* carRec = car->add<Recorder>();
    SceneObject* bumper = make("Bumper", {0, 2}, car);
    bumper->add<CircleCollider>()->setRadius(0.5f);
    auto* bumperRec = bumper->add<Recorder>();
    body->setVelocity({0, -5});
    // 40 steps of 0.02 s at 5 units per second allow 4 units of travel, enough to come down from a
    // height of 2 and then rest.
    step(40);
    ASSERT_FALSE(carRec->entries.empty());
    // Refers into the vector, which may move when an event is added, so it is last used before the
    // ground is disabled below.
    const Recorder::Entry& enter = carRec->entries.front();
    EXPECT_EQ(enter.phase, Phase::Enter);
    // Only the size of the speed is checked, not the direction in which the two bodies are
    // compared.
    EXPECT_NEAR(std::fabs(enter.relativeVelocity.y), 5, 0.1);
    ASSERT_FALSE(enter.contacts.empty());
    EXPECT_TRUE(approxEqual(enter.contacts[0].normal, {0, 1}, 1e-4f));
    ASSERT_GT(carRec->entries.size(), 2u);
    EXPECT_FALSE(carRec->entries[1].contacts.empty());
    findByName("Ground")->get<BoxCollider>()->setEnabled(false);
    for (Recorder* r : {carRec, bumperRec}) {
        EXPECT_EQ(r->count(Phase::Enter), 1);
        EXPECT_EQ(r->count(Phase::Exit), 1);
        EXPECT_EQ(r->entries.back().phase, Phase::Exit);
        // An Exit has no contact points, unlike the Enter and the Stays.
        EXPECT_TRUE(r->entries.back().contacts.empty());
        expectEnterThenStays(*r, "Ground", stepCount());
        EXPECT_EQ(r->entries.size(), carRec->entries.size());
        EXPECT_EQ(r->entries.back().step, stepCount());  // delivered inside the call
    }
}

TEST_F(ContactTest, ListenersAddedOrRemovedWhileTouchingTakeTheNextStay) {
    SceneObject* g = ground();
    Body2D* b = ball("Ball", {0, 0.5f});
    // The pair is up and running before anyone listens, so its Enter has already passed.
    step(10);
    // A silent side that gains a listener hears the running pair's Stays from the next step, no Enter.
    auto* groundRec = g->add<Recorder>();
    auto* first = b->object().add<Recorder>();
    step(2);
    EXPECT_EQ(groundRec->phases(), "S S");
    EXPECT_EQ(first->phases(), "S S");
    auto* second = b->object().add<Recorder>();
    step(1);
    EXPECT_EQ(second->phases(), "S");
    // The first recorder goes on without a break: two Stays from before and one from this step.
    EXPECT_EQ(first->entries.size(), 3u);
    // A listener taken away hears nothing more; the others go on.
    World::current().destroyNow(first);
    World::current().destroyNow(groundRec);
    step(2);
    EXPECT_EQ(second->phases(), "S S S");
    // With the first recorder gone, a lookup by type finds the second one.
    EXPECT_EQ(b->object().get<Recorder>(), second);
}

// Listeners that override one contact callback, one of them through a base class.
struct CollideCounter : Component {
    int collides = 0;
    void onCollide(Phase, const Collision&) override { ++collides; }
};
// Declares no callback of its own. It must still count as a listener through the one it inherits.
class HeirOfCollideCounter : public ComponentT<HeirOfCollideCounter, CollideCounter> {};
class OverlapCounter : public ComponentT<OverlapCounter> {
   public:
    int overlaps = 0;
    // Overrides only the trigger callback, so solid contacts on the same object leave its count
    // alone.
    void onOverlap(Phase, Collider&) override { ++overlaps; }
};

TEST_F(ContactTest, ListenersAreTheComponentsOverridingTheirPairsCallback) {
    SceneObject* g = ground();
    Body2D* b = ball("Ball", {0, 0.5f});
    SceneObject* sensor = make("Sensor", {0, 0.5f}, &b->object());
    auto* sc = sensor->add<CircleCollider>();
    // Larger than the ball and centred on it, so the sensor overlaps the ground from the first
    // step.
    sc->setRadius(0.7f);
    sc->setTrigger(true);
    auto* heir = b->object().add<HeirOfCollideCounter>();
    auto* overlapOnBall = b->object().add<OverlapCounter>();
    auto* overlapOnGround = g->add<OverlapCounter>();
    // Five steps give one Enter and four Stays, so each counter must end at 5. A higher count
    // would mean that a listener also heard the other pair.
    step(5);
    // The ball's collider touches the ground; the sensor (on the ball's body) overlaps it.
    EXPECT_EQ(heir->collides, 5);
    EXPECT_EQ(overlapOnBall->overlaps, 5);
    EXPECT_EQ(overlapOnGround->overlaps, 5);
}

TEST_F(ContactTest, LayerMatrixAndLayerChangesApplyAfterTheNextStep) {
    struct Case {
        // The layers given to the two balls, and whether their pair may touch.
        int a, b;
        bool meet;
    };
    const Case cases[] = {{8, 9, false}, {9, 9, false}, {8, 10, true},
                          {8, 8, true},  {0, 5, false}, {0, 9, true}};
    Physics::setGravity({0, 0});
    for (const Case& c : cases) {
        Body2D* a = ball("A", {0, 0});
        Body2D* b = ball("B", {0.5f, 0});
        // Set before the first step, so that the layer rule decides on the pair from the start.
        a->object().setLayer(c.a);
        b->object().setLayer(c.b);
        auto* rec = a->object().add<Recorder>();
        step(2);
        EXPECT_EQ(rec->count(Phase::Enter, "B") > 0, c.meet) << c.a << "-" << c.b;
        // Both balls go at once, so that the next case starts without old bodies in the same
        // place.
        destroyNow(&a->object());
        destroyNow(&b->object());
    }
    Body2D* a = ball("A", {0, 0});
    Body2D* b = ball("B", {0.5f, 0});
    a->object().setLayer(8);
    b->object().setLayer(9);
    auto* rec = a->object().add<Recorder>();
    step(2);
    // The balls overlap all this time; only the layers keep them from making a pair.
    EXPECT_EQ(rec->count(Phase::Enter), 0);
    a->setVelocity({});
    b->setVelocity({});
    // Restores the starting overlap at rest, so that the change of the matrix alone can bring the
    // Enter.
    b->setPosition({0.5f, 0});
    Physics::setLayersCollide(8, 9, true);
    step();
    EXPECT_EQ(rec->count(Phase::Enter, "B"), 1);
    a->object().setLayer(5);
    // Changing the layer of a touching object sends nothing inside the call. The next step drops
    // the pair, because layers 5 and 9 do not meet.
    EXPECT_EQ(rec->count(Phase::Exit, "B"), 0);
    step();
    EXPECT_EQ(rec->count(Phase::Exit, "B"), 1);
}

}  // namespace
}  // namespace physicstest
