#include <cmath>

#include "platform/physics/spring_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using SpringTest = PhysicsTest;

// A spring held by a kinematic body (a pointer's dragger), first left unconnected (tied to the world), then
// connected: it pulls a dynamic body toward it with finite velocities, from 3 m with a short rest length, and
// connected where it sits with the automatic one.
TEST_F(SpringTest, AKinematicHolderPullsADynamicBodyWithFiniteVelocities) {
    for (float gap : {3.f, 0.f}) {
        SCOPED_TRACE(gap);
        Body2D* holder = ball("Holder", {gap, 0}, 0.1f);
        holder->setKinematic(true);
        Body2D* load = ball("Load", {0, 0}, 0.3f);
        auto* spring = holder->object().add<SpringJoint>();
        spring->setFrequency(3);
        spring->setDampingRatio(0.5f);
        step(5);
        ASSERT_TRUE(std::isfinite(holder->velocity().x));
        if (gap > 0) spring->setDistance(0.01f);
        spring->setConnectedBody(load);
        step(100);
        Vec2 v = load->velocity();
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_LT(distance(load->position(), holder->position()), 1.f);
        destroyNow(&holder->object());
        destroyNow(&load->object());
    }
}

}  // namespace
}  // namespace physicstest
