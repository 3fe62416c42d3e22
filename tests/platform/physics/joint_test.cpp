/*
 * Checks how joints take their parameters, when they enter or leave the simulation, and what they
 * do to the bodies they link. The tests share one pattern: build bodies with the fixture helpers,
 * add a joint to one of them, connect the other, then change something and read the joint back.
 * Many checks run without a step, so those changes have to take effect at once. Where a warning or
 * error is counted, the captured log is cleared just beforehand.
 */
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/spring_joint.h"
#include "platform/physics/wheel_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using JointTest = PhysicsTest;

// Box2D's b2LinearStiffness for two dynamic bodies.
void expectedSpring(float mA, float mB, float hz, float ratio, float& k, float& d) {
    // The spring acts on the reduced mass. For 10 and 2 at 5 Hz with ratio 0.7, m is 1.667 and
    // omega 31.42, giving k of about 1645 and d of about 73.3.
    float m = mA * mB / (mA + mB);
    float omega = 2 * 3.14159265f * hz;
    k = m * omega * omega;
    d = 2 * m * ratio * omega;
}

TEST_F(JointTest, SuspensionStiffnessFollowsFrequencyAndMassesAndLowFrequenciesAreClamped) {
    Body2D* chassis = box("Chassis", {0, 1}, {2, 0.5f});
    chassis->setMass(10);
    Body2D* wheel = ball("Wheel", {0.8f, 0.5f}, 0.3f);
    wheel->setMass(2);
    auto* joint = chassis->object().add<WheelJoint>();
    joint->setConnectedBody(wheel);
    joint->setSuspension({5, 0.7f, 90});
    ASSERT_TRUE(joint->inSimulation());
    float k, d;
    expectedSpring(10, 2, 5, 0.7f, k, d);
    EXPECT_NEAR(joint->stiffness(), k, k * 1e-4);
    EXPECT_NEAR(joint->damping(), d, d * 1e-4);
    // A mass change after the joint exists must reach the spring: the reduced mass rises from
    // 1.667 to 2.857, and k and d with it.
    wheel->setMass(4);
    expectedSpring(10, 4, 5, 0.7f, k, d);
    EXPECT_NEAR(joint->stiffness(), k, k * 1e-4);
    EXPECT_NEAR(joint->damping(), d, d * 1e-4);
    h.clearLogs();
    joint->setSuspension({0, 0.7f, 90});
    joint->setSuspension({-1, 0.7f, 90});
    expectedSpring(10, 4, 0.1f, 0.7f, k, d);
    EXPECT_NEAR(joint->stiffness(), k, k * 1e-3);
    // Both 0 and -1 end up at 0.1 Hz, yet only one warning is expected for the two calls.
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "below 0.1"), 1);
}

TEST_F(JointTest, FixedJointReconnectsWithAnAnchorFromTheCurrentPoses) {
    Physics::setGravity({0, 0});
    Body2D* a = box("A", {0, 0});
    Body2D* b = box("B", {5, 0});
    SceneObject* driver = make("Driver", {0, 1});
    auto* weld = driver->add<FixedJoint>();
    EXPECT_NE(driver->get<Body2D>(), nullptr);  // added for the joint
    weld->setConnectedBody(a);
    ASSERT_TRUE(weld->inSimulation());
    // The anchor is the driver's position seen from the connected body: (0, 1) from A at the
    // origin, then (-5, 1) from B at (5, 0).
    EXPECT_TRUE(approxEqual(weld->connectedAnchor(), {0, 1}, 1e-5f));
    weld->setConnectedBody(b);
    EXPECT_TRUE(weld->inSimulation());
    EXPECT_TRUE(approxEqual(weld->connectedAnchor(), {-5, 1}, 1e-5f));
    weld->setAutoConnectedAnchor(false);
    // With the automatic anchor on, reconnecting after this move would give (-7, 1).
    b->setPosition({7, 0});
    weld->setConnectedBody(b);  // recreated; the anchor is kept
    EXPECT_TRUE(approxEqual(weld->connectedAnchor(), {-5, 1}, 1e-5f));
}

TEST_F(JointTest, AShapelessWeldedBodyLeavesTheCarFreeToRotate) {
    Physics::setGravity({0, 0});
    Body2D* car = box("Car", {0, 0});
    SceneObject* driver = make("Driver", {0, 1});
    // No collider means no shape to supply rotational inertia. A weld passes rotation on, so a
    // driver that could not turn would hold the car still as well.
    driver->add<Body2D>()->setMass(0.1f);
    driver->add<FixedJoint>()->setConnectedBody(car);
    car->addTorque(10);
    step();
    EXPECT_GT(std::fabs(car->angularVelocity()), 10);
}

TEST_F(JointTest, HingeLimitsAreOrderedAndAngleIsDegrees) {
    Physics::setGravity({0, 0});
    Body2D* base = box("Base", {0, 0});
    base->setKind(BodyKind::Static);
    Body2D* arm = box("Arm", {1, 0});
    auto* hinge = arm->object().add<HingeJoint>();
    hinge->setConnectedBody(base);
    h.clearLogs();
    hinge->setLimits(30, -30);
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -30);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 30);
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "swapped"), 1);
    hinge->setLimitsOn(true);
    // Unhindered, 500 degrees per second over 50 steps of 0.02 s would be a turn of 500 degrees,
    // far beyond either limit.
    arm->setAngularVelocity(500);
    step(50);
    // The base turns relative to the arm between -30 and 30 degrees.
    EXPECT_GE(hinge->angle(), -31);
    EXPECT_LE(hinge->angle(), 31);
    // Without this lower bound, an arm that never moved would also pass the two limit checks.
    EXPECT_GT(std::fabs(hinge->angle()), 20);
}

TEST_F(JointTest, JointsToTheirOwnBodyAreRefusedAndLostConnectionsStayOut) {
    Body2D* a = box("A", {0, 0});
    h.clearLogs();
    auto* self = a->object().add<HingeJoint>();
    self->setConnectedBody(a);
    EXPECT_FALSE(self->inSimulation());
    EXPECT_EQ(h.capture().count(log::Kind::Error, "own body"), 1);

    Body2D* b = box("B", {2, 0});
    auto* spring = a->object().add<SpringJoint>();
    spring->setConnectedBody(b);
    ASSERT_TRUE(spring->inSimulation());
    // The spring takes its length from the distance between the bodies when it connects.
    EXPECT_NEAR(spring->distance(), 2, 1e-4);
    // The joint must drop out and forget the body immediately, before another step runs.
    destroyNow(&b->object());
    EXPECT_FALSE(spring->inSimulation());
    EXPECT_EQ(spring->connectedBody(), nullptr);
    step(3);
    EXPECT_FALSE(spring->inSimulation());  // no reattaching to the world
}

TEST_F(JointTest, DistanceIsClampedAndDisabledJointsLeaveTheSimulation) {
    Body2D* a = box("A", {0, 0});
    Body2D* b = box("B", {0, 1});
    auto* rod = a->object().add<DistanceJoint>();
    rod->setConnectedBody(b);
    // Lengths below 0.005 are raised to it, while 0.01 passes unchanged.
    rod->setDistance(0.001f);
    EXPECT_FLOAT_EQ(rod->distance(), 0.005f);
    rod->setDistance(0.01f);
    EXPECT_FLOAT_EQ(rod->distance(), 0.01f);
    EXPECT_TRUE(rod->inSimulation());
    rod->setEnabled(false);
    EXPECT_FALSE(rod->inSimulation());
    rod->setEnabled(true);
    EXPECT_TRUE(rod->inSimulation());
    // Disabling the connected body removes the joint just as disabling the joint does, and
    // enabling it again restores the joint without a new setConnectedBody call.
    b->setEnabled(false);
    EXPECT_FALSE(rod->inSimulation());
    b->setEnabled(true);
    EXPECT_TRUE(rod->inSimulation());
}

}  // namespace
}  // namespace physicstest
