/*
 * Checks how bodies turn settings into simulated motion: rotation and mass data, rejected input,
 * teleports, enabling, and which body a collider belongs to. Tests build a small scene with the
 * fixture's helpers, change a body, advance it with step(), and compare the body with the
 * transform of its object. Many turn gravity off so that only the change under test moves
 * anything. Expected positions rest on a step of 0.02 s.
 */
#include "platform/base/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, AngularVelocityIsDegreesPerSecondAndRotationReadsIn0To360) {
    Physics::setGravity({0, 0});
    Body2D* b = ball("Wheel", {0, 0});
    b->setAngularVelocity(-360);
    EXPECT_FLOAT_EQ(b->angularVelocity(), -360);
    step();
    // One 0.02 s step at -360 deg/s, less the default angular drag of 0.05.
    EXPECT_NEAR(b->rotation(), 360 - 7.2, 0.05);
    EXPECT_NEAR(b->transform().worldEuler().z, 360 - 7.2, 0.05);
    b->setAngularDrag(0);
    b->setAngularVelocity(-360);
    step(150);  // three turns
    // Three full turns end close to 0, where rounding may land on either side. The checks
    // therefore ask for the range, not for a value.
    EXPECT_GE(b->rotation(), 0);
    EXPECT_LT(b->rotation(), 360);
    EXPECT_GE(b->transform().worldEuler().z, 0);
    EXPECT_LT(b->transform().worldEuler().z, 360);
}

TEST_F(BodyTest, RotationLockKeepsExplicitMassCentreAndPendingSpin) {
    Physics::setGravity({0, 0});
    Body2D* w = ball("Wheel", {0, 0});
    w->setMass(2);
    w->setCenterOfMass({0.1f, 0});
    // Locks, unlocks and locks again, because each change could replace the explicit mass and
    // centre with values worked out from the shapes.
    for (bool lock : {true, false, true}) {
        w->setFreezeRotation(lock);
        Body2D::MassState m = w->simulatedMass();
        EXPECT_FLOAT_EQ(m.mass, 2) << lock;
        EXPECT_NEAR(m.center.x, 0.1f, 1e-6) << lock;
    }
    w->setAngularVelocity(-360);
    EXPECT_FLOAT_EQ(w->angularVelocity(), -360);
    float before = w->rotation();
    step();
    EXPECT_FLOAT_EQ(w->rotation(), before);
    // The lock holds the rotation but keeps the spin that was set, and unlocking below puts it to
    // use.
    EXPECT_FLOAT_EQ(w->angularVelocity(), -360);
    w->setFreezeRotation(false);
    EXPECT_GT(w->simulatedMass().inertia, 0);
    step();
    // The margin of 1 percent leaves room for the angular drag of one step.
    EXPECT_NEAR(w->angularVelocity(), -360, 3.6);
    EXPECT_NE(w->rotation(), before);
}

TEST_F(BodyTest, CentreOfMassKeepsInertiaAboutTheCentreAndUnchangedValuesCallNothing) {
    Body2D* b = box("Crate", {0, 0});
    b->setMass(15);
    // A solid box has m * (w * w + h * h) / 12 about its centre: 15 * 2 / 12 = 2.5.
    const float iCentre = 15.f * (1 + 1) / 12;
    EXPECT_NEAR(b->simulatedMass().inertia, iCentre, 1e-4);
    int writes = b->massDataWrites();
    b->setCenterOfMass({0.5f, 0});
    // The same value again must not write the mass data a second time, hence the single extra
    // write below.
    b->setCenterOfMass({0.5f, 0});
    EXPECT_EQ(b->massDataWrites(), writes + 1);
    Body2D::MassState m = b->simulatedMass();
    EXPECT_NEAR(m.center.x, 0.5f, 1e-6);
    // Inertia stays at 2.5 about the moved centre. The shift by 0.5 does not add 15 * 0.25 = 3.75
    // to it.
    EXPECT_NEAR(m.inertia, iCentre, 1e-3);
    EXPECT_FLOAT_EQ(m.mass, 15);
}

TEST_F(BodyTest, ExplicitMassScalesTheAutomaticInertiaAndShapelessBodiesGetOneHundredth) {
    Body2D* crate = box("Crate", {0, 0}, {2, 1});
    crate->setMass(3);
    // The shape's inertia follows the explicit mass: 3 * 5 / 12 = 1.25.
    EXPECT_NEAR(crate->simulatedMass().inertia, 3.f * (4 + 1) / 12, 1e-4);
    SceneObject* driver = make("Driver", {5, 0});
    Body2D* d = driver->add<Body2D>();
    d->setMass(0.1f);
    // A trigger adds no mass, so this body counts as shapeless and gets 0.1 * 0.01 = 0.001.
    driver->add<CircleCollider>()->setTrigger(true);
    EXPECT_NEAR(d->simulatedMass().inertia, 0.1f * 0.01f, 1e-7);
}

TEST_F(BodyTest, BadMassAndNonFiniteInputAreLoggedAndIgnored) {
    Body2D* b = ball("Ball", {0, 2});
    b->setMass(0);
    // A mass of zero is raised to the smallest allowed one, in the setting and in the simulation
    // alike.
    EXPECT_FLOAT_EQ(b->mass(), 0.0001f);
    EXPECT_FLOAT_EQ(b->simulatedMass().mass, 0.0001f);
    b->setMass(1);
    // Drops earlier lines, so that the count below covers only the four calls with bad numbers.
    h.clearLogs();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    b->addForce({nan, 0});
    b->addTorque(nan);
    b->setVelocity({0, nan});
    b->setPosition({nan, 0});
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "non-finite"), 1);  // one line per body per second
    step();
    EXPECT_TRUE(isFinite(b->position()));
    EXPECT_TRUE(isFinite(b->velocity()));
}

TEST_F(BodyTest, MovingARootTeleportsChildBodiesKeepingPosesAndVelocities) {
    Physics::setGravity({0, 0});
    SceneObject* car = make("Car", {0, 0});
    Body2D* chassis = car->add<Body2D>();
    car->add<BoxCollider>()->setSize({2, 0.5f});
    SceneObject* wheelObj = make("Wheel", {1.5f, -0.7f}, car);
    Body2D* wheel = wheelObj->add<Body2D>();
    wheelObj->add<CircleCollider>()->setRadius(0.3f);
    chassis->setVelocity({2, 0});
    wheel->setVelocity({2, 0});
    step();
    car->transform().setPosition({10, 5, 0});
    step();
    // The step after the teleport adds 2 * 0.02 = 0.04 to x. The wheel keeps its offset from the
    // car: 10 + 1.5 + 0.04 = 11.54 and 5 - 0.7 = 4.3.
    EXPECT_NEAR(chassis->position().x, 10.04f, 1e-3);
    EXPECT_NEAR(chassis->position().y, 5, 1e-3);
    EXPECT_NEAR(wheel->position().x, 11.54f, 1e-3);
    EXPECT_NEAR(wheel->position().y, 4.3f, 1e-3);
    EXPECT_NEAR(wheel->velocity().x, 2, 1e-4);
    EXPECT_NEAR(chassis->velocity().x, 2, 1e-4);
    // Parents are written first, so the child's transform matches its body.
    chassis->setAngularVelocity(90);
    step(5);
    Vec3 wp = wheelObj->transform().position();
    EXPECT_NEAR(wp.x, wheel->position().x, 1e-4);
    EXPECT_NEAR(wp.y, wheel->position().y, 1e-4);
}

TEST_F(BodyTest, SettingPoseTeleportsAtOnceAndMoveToArrivesInOneStep) {
    Physics::setGravity({0, 0});
    Body2D* b = ball("Ball", {0, 0});
    b->setVelocity({1, 0});
    b->setPosition({3, 4});
    EXPECT_EQ(b->position(), (Vec2{3, 4}));
    // Read before any step: setPosition updates the transform as well as the body, and leaves the
    // velocity alone.
    EXPECT_EQ(Vec2(b->transform().position()), (Vec2{3, 4}));
    EXPECT_EQ(b->velocity(), (Vec2{1, 0}));
    b->setVelocity({0, 0});
    b->setKinematic(true);
    // Two units in one step of 0.02 s need a speed of 100 units per second, which must be gone
    // after that step.
    b->moveTo({5, 4});
    step();
    EXPECT_NEAR(b->position().x, 5, 1e-4);
    EXPECT_NEAR(b->velocity().x, 0, 1e-6);  // the move's velocity lasts one step
}

TEST_F(BodyTest, DisablingTheBodyTakesItOutOfTheSimulation) {
    ground();
    Body2D* b = ball("Ball", {0, 5});
    b->setEnabled(false);
    step(10);
    // The body kept its height through ten steps, as gravity does not reach it while it is
    // disabled.
    EXPECT_FALSE(b->inSimulation());
    EXPECT_NEAR(b->object().transform().position().y, 5, 1e-6);
    b->setEnabled(true);
    step(10);
    EXPECT_TRUE(b->inSimulation());
    EXPECT_LT(b->position().y, 5);
}

TEST_F(BodyTest, CollidersJoinTheNearestBodyAboveAndFallBackToAStaticOne) {
    ground();
    SceneObject* crate = make("Crate", {0, 3});
    // The crate has no body yet, so the lid's collider finds none above it.
    SceneObject* lid = make("Lid", {0, 3.6f}, crate);
    auto* lidCollider = lid->add<BoxCollider>();
    lidCollider->setSize({1, 0.2f});
    step(10);
    EXPECT_EQ(lidCollider->body(), nullptr);  // a static body of its own: it stays put
    EXPECT_NEAR(lid->transform().position().y, 3.6f, 1e-5);
    Body2D* body = crate->add<Body2D>();  // a body added at run time takes the child collider
    EXPECT_EQ(lidCollider->body(), body);
    step(60);
    EXPECT_LT(lid->transform().position().y, 1);
    destroyNow(body);
    EXPECT_EQ(lidCollider->body(), nullptr);
    EXPECT_TRUE(lidCollider->hasFixtures());
    // The collider has just become static again where the lid now lies, so the height must not
    // change from here on.
    float y = lid->transform().position().y;
    step(10);
    EXPECT_FLOAT_EQ(lid->transform().position().y, y);
    // The query finds the collider at the lid's present place, so its static shape was built there
    // and not where the lid started.
    EXPECT_EQ(Physics::overlapPoint(Vec2(lid->transform().position())), lidCollider);
    // A new parent with a body takes the collider at the next step; back at the root it is static again.
    Body2D* cart = box("Cart", {5, 3});
    lid->transform().setParent(&cart->transform());
    step();
    EXPECT_EQ(lidCollider->body(), cart);
    lid->transform().setParent(nullptr);
    step();
    EXPECT_EQ(lidCollider->body(), nullptr);
    EXPECT_TRUE(lidCollider->hasFixtures());
}

}  // namespace
}  // namespace physicstest
